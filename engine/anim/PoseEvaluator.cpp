/*
 * Turns what an animator and a clip player are doing into one model-space matrix per bone of a
 * mesh. The path runs from sampling in local bone space, through blending the state left last into
 * the current one, to layering the playing clips on top and walking the parent list to model
 * space. The pose buffers are members reused from call to call, and last_ points at whichever
 * holds the result, so local() must run before anything reads it. A false result means that no
 * clip moved the skeleton; a mesh with bones still gets its rest pose then, while one without
 * leaves the output untouched.
 */
#include "engine/anim/PoseEvaluator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/render/Mesh.h"

namespace engine {

size_t PoseEvaluator::KeyHash::operator()(const std::pair<ObjectHandle, ObjectHandle>& k) const noexcept {
    auto h = [](ObjectHandle o) { return (size_t(o.generation) << 32) ^ o.index; };
    // The factor 31 makes the order of the pair count; with a plain xor, two equal handles would
    // cancel to 0.
    return h(k.first) * 31 ^ h(k.second);
}

float PoseEvaluator::clipTime(const AnimatorState& state, double seconds) {
    const AnimationClip* clip = state.clip.get();
    if (!clip) return 0.0f;
    return clip->position(seconds, state.loops() ? WrapMode::Loop : WrapMode::ClampForever);
}

const std::vector<int16_t>* PoseEvaluator::tracksFor(const AnimationClip& clip, const Mesh& mesh) {
    if (clip.bones.empty()) return nullptr;
    auto key = std::make_pair(clip.handle(), mesh.handle());
    auto it = bindings_.find(key);
    if (it == bindings_.end()) {
        std::vector<int16_t> tracks = bindTracks(clip, *mesh.skeleton);
        // A clip that matches no bone is cached as an empty list, so later calls get null without
        // binding it again.
        if (std::all_of(tracks.begin(), tracks.end(), [](int16_t t) { return t < 0; })) tracks.clear();
        it = bindings_.emplace(key, std::move(tracks)).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

bool PoseEvaluator::local(const Mesh& mesh, const AnimatorState* current, double time, const AnimatorState* previous,
                          double previousTime, float fade) {
    const Skeleton& s = *mesh.skeleton;
    const size_t n = s.size();
    current_.resize(n);
    previous_.resize(n);
    blended_.resize(n);
    auto sample = [&](const AnimatorState* state, double seconds, std::vector<BoneTransform>& into) {
        const std::vector<int16_t>* tracks = state && state->clip ? tracksFor(*state->clip, mesh) : nullptr;
        if (!tracks) {
            // The buffer is filled even without a usable clip, so a blend can fade to or from the
            // rest pose.
            std::copy(s.rest.begin(), s.rest.end(), into.begin());
            return false;
        }
        samplePose(*state->clip, *tracks, s.rest, clipTime(*state, seconds), into);
        return true;
    };
    bool moved = sample(current, time, current_);
    last_ = &current_;
    // With a fade of 0.4 s and 0.1 s in the state, w is 0.25 and the previous state keeps 0.75. A
    // zero fade skips the division and shows the current state at once.
    const float w = fade > 0 ? std::clamp(static_cast<float>(time) / fade, 0.0f, 1.0f) : 1.0f;
    if (previous && w < 1.0f) {
        // The state left keeps running while it fades: left at 2 s, it is sampled at 2.1 s when
        // the new one is 0.1 s in. The call stands before the || so that it runs even when moved
        // is already true.
        moved = sample(previous, previousTime + time, previous_) || moved;
        const PoseLayer layers[2] = {{previous_, 1.0f - w}, {current_, w}};
        blendPoses(layers, blended_);
        last_ = &blended_;
    }
    return moved;
}

bool PoseEvaluator::pose(const Mesh& mesh, const AnimatorState* current, double time, const AnimatorState* previous,
                         double previousTime, float fade, std::vector<Matrix4x4>& out) {
    if (!mesh.hasBones()) return false;
    const bool moved = local(mesh, current, time, previous, previousTime, fade);
    out.resize(mesh.skeleton->size());
    localToModel(mesh.skeleton->parents, *last_, out);
    return moved;
}

bool PoseEvaluator::evaluate(const Animator& animator, const Mesh& mesh, std::vector<Matrix4x4>& out) {
    return evaluate(&animator, nullptr, mesh, out);
}

bool PoseEvaluator::evaluate(const Animator* animator, const ClipPlayer* clips, const Mesh& mesh,
                             std::vector<Matrix4x4>& out) {
    if (!mesh.hasBones()) return false;
    // Without an animator this lays down the rest pose as the base for the clips.
    bool moved = animator ? local(mesh, animator->currentStateData(), animator->stateTime(), animator->previousStateData(),
                                  animator->previousStateTime(), animator->lastTransitionDuration())
                          : local(mesh, nullptr, 0, nullptr, 0, 0);
    if (clips) {
        const Skeleton& s = *mesh.skeleton;
        layer_.resize(s.size());
        for (const auto& state : clips->currentStates()) {
            if (!state->isPlaying() || state->weight() <= 0 || !state->clip) continue;
            const std::vector<int16_t>* tracks = tracksFor(*state->clip, mesh);
            if (!tracks) continue;
            samplePose(*state->clip, *tracks, s.rest, state->time(), layer_);
            // Each clip mixes over the result so far, so order matters: two clips at 0.5 end with
            // shares of 0.25 and 0.5, leaving 0.25 for the base.
            const float w = std::min(1.0f, state->weight());
            for (size_t b = 0; b < s.size(); ++b) {
                // Bones the clip has no track for keep the pose beneath instead of being pulled
                // towards rest.
                if ((*tracks)[b] < 0) continue;
                const PoseLayer layers[2] = {{std::span<const BoneTransform>(&(*last_)[b], 1), 1.0f - w},
                                             {std::span<const BoneTransform>(&layer_[b], 1), w}};
                // A separate target, because the first layer is a view of the very bone about to
                // be replaced.
                BoneTransform mixed;
                blendPoses(layers, std::span<BoneTransform>(&mixed, 1));
                (*last_)[b] = mixed;
            }
            moved = true;
        }
    }
    out.resize(mesh.skeleton->size());
    localToModel(mesh.skeleton->parents, *last_, out);
    return moved;
}

}  // namespace engine
