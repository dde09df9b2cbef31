/*
 * Turns clips into a skeleton's pose. bindTracks makes a table indexed by bone, which samplePose
 * uses to find each bone's track; blendPoses merges the sampled layers and localToModel carries
 * the result down the hierarchy. All of them rely on the same bone order.
 */
#include "engine/anim/PoseJobs.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"

namespace engine {

std::vector<int16_t> bindTracks(const AnimationClip& clip, const Skeleton& skeleton) {
    std::vector<int16_t> tracks(skeleton.size(), -1);
    // The bound keeps every track index within int16_t. If two tracks name the same bone, the
    // later one wins.
    for (size_t t = 0; t < clip.bones.size() && t < 32767; ++t) {
        int b = skeleton.find(clip.bones[t].bone);
        if (b >= 0) tracks[static_cast<size_t>(b)] = static_cast<int16_t>(t);
    }
    return tracks;
}

void samplePose(const AnimationClip& clip, std::span<const int16_t> tracks, std::span<const BoneTransform> rest,
                float time, std::span<BoneTransform> out) {
    for (size_t i = 0; i < out.size() && i < rest.size(); ++i) {
        const int16_t t = i < tracks.size() ? tracks[i] : int16_t{-1};
        if (t < 0 || static_cast<size_t>(t) >= clip.bones.size()) {
            out[i] = rest[i];
            continue;
        }
        const BoneTrack& track = clip.bones[static_cast<size_t>(t)];
        out[i] = {track.translationAt(time, rest[i].translation), track.rotationAt(time, rest[i].rotation)};
    }
}

void blendPoses(std::span<const PoseLayer> layers, std::span<BoneTransform> out) {
    float total = 0;
    // Negative weights count as zero. Weights 1 and 3 total 4, giving shares of 0.25 and 0.75.
    for (const PoseLayer& l : layers) total += std::max(0.0f, l.weight);
    if (layers.empty()) return;
    if (total <= 0) {
        for (size_t i = 0; i < out.size() && i < layers[0].local.size(); ++i) out[i] = layers[0].local[i];
        return;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        Vector3 t;
        Quaternion q{0, 0, 0, 0};
        Quaternion first{};
        bool any = false;
        for (const PoseLayer& l : layers) {
            if (l.weight <= 0 || i >= l.local.size()) continue;
            const float w = l.weight / total;
            Quaternion r = l.local[i].rotation;
            // A quaternion and its negation are the same turn, so later layers are flipped to the
            // first one's side; otherwise opposite signs would cancel in the sum.
            if (!any) first = r;
            else if (Quaternion::dot(first, r) < 0) r = {-r.x, -r.y, -r.z, -r.w};
            any = true;
            t = t + l.local[i].translation * w;
            q = {q.x + r.x * w, q.y + r.y * w, q.z + r.z * w, q.w + r.w * w};
        }
        out[i] = {t, q.normalized()};
    }
}

void localToModel(std::span<const int16_t> parents, std::span<const BoneTransform> local, std::span<Matrix4x4> out) {
    for (size_t i = 0; i < out.size() && i < local.size() && i < parents.size(); ++i) {
        Matrix4x4 m = Matrix4x4::trs(local[i].translation, local[i].rotation, Vector3::one());
        const int16_t p = parents[i];
        // out[p] is already in model space only when p < i; any other parent index makes the bone
        // a root.
        out[i] = p >= 0 && static_cast<size_t>(p) < i ? out[static_cast<size_t>(p)] * m : m;
    }
}

}  // namespace engine
