// The pose of a skeleton in three steps, each a plain function over arrays sized once per
// skeleton, owning no buffers: sample each playing clip into local transforms, blend them by
// their weights, then turn local transforms into model space over the parent-index array.
// Run only where something draws: game state never reads a pose.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace engine {

class AnimationClip;

// Which of a clip's bone tracks drives each bone of a skeleton (-1: none, the bone rests).
// Resolved by name once per clip and skeleton.
std::vector<int16_t> bindTracks(const AnimationClip& clip, const Skeleton& skeleton);

// Local transforms at `time` seconds into the clip (the caller wraps it): `out` has one entry
// per bone; a bone without a track, or a track without translation keys, keeps its rest.
void samplePose(const AnimationClip& clip, std::span<const int16_t> tracks, std::span<const BoneTransform> rest,
                float time, std::span<BoneTransform> out);

struct PoseLayer {
    std::span<const BoneTransform> local;
    float weight = 0;
};
// The weighted blend of the layers (weights need not add to one; all zero gives the first).
// Rotations are blended along the shorter way round.
void blendPoses(std::span<const PoseLayer> layers, std::span<BoneTransform> out);

// Model-space matrices from local transforms, parents first.
void localToModel(std::span<const int16_t> parents, std::span<const BoneTransform> local, std::span<Matrix4x4> out);

}  // namespace engine
