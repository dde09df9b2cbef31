// Turns an animator's state into a drawn pose: samples the current state's clip (and, while a
// cross-fade runs, the state it left, still moving on), blends them by the fade's progress
// and gives model-space bone matrices. Bindings of clip tracks to bones are kept per clip and
// mesh; the work buffers are sized once per skeleton. The renderer's frame collection calls
// it; game state never does.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/anim/PoseJobs.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
struct AnimatorState;
class ClipPlayer;
class Mesh;

class PoseEvaluator {
public:
    // Model-space matrices of the mesh's bones as `animator` poses them; false (and `out` at
    // rest) when none of its playing clips moves one of these bones.
    bool evaluate(const Animator& animator, const Mesh& mesh, std::vector<Matrix4x4>& out);
    // The same with a clip player's playing clips laid over it, each by its weight and only on
    // the bones it has tracks for (a shark's bite over its swim); either may be null.
    bool evaluate(const Animator* animator, const ClipPlayer* clips, const Mesh& mesh, std::vector<Matrix4x4>& out);
    // The blended local pose at an explicit state time, for tests and benchmarks: `current`
    // at `time`, faded in over `fade` seconds from `previous` (may be null) at `previousTime`.
    bool pose(const Mesh& mesh, const AnimatorState* current, double time, const AnimatorState* previous,
              double previousTime, float fade, std::vector<Matrix4x4>& out);

    // Where a state's clip is after `seconds` in it (looping or held at the end).
    [[nodiscard]] static float clipTime(const AnimatorState& state, double seconds);

private:
    struct KeyHash {
        size_t operator()(const std::pair<ObjectHandle, ObjectHandle>& k) const noexcept;
    };
    const std::vector<int16_t>* tracksFor(const AnimationClip& clip, const Mesh& mesh);
    // The blended local pose of the last pose() call.
    bool local(const Mesh& mesh, const AnimatorState* current, double time, const AnimatorState* previous,
               double previousTime, float fade);
    std::vector<BoneTransform>* last_ = nullptr;

    std::unordered_map<std::pair<ObjectHandle, ObjectHandle>, std::vector<int16_t>, KeyHash> bindings_;
    std::vector<BoneTransform> current_, previous_, blended_, layer_;
};

}  // namespace engine
