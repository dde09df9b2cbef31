// SightLine: keeps the picture a camera draws clear of what stands between it and what it looks
// at. The camera's transform stays where the game put it (the game reads it); only the view
// drawn moves in, along the line from the target to the camera, to just before the first
// solid thing on that line: a collider (a wall, a rock, a trunk, the ground), or the
// ellipsoid that fills the box of a mesh part (a crown, a trunk, a wing, a shed), a terrain
// tree's parts too; an ellipsoid leaves out the empty corners of a crown's box. What the target belongs to,
// animated things (characters, animals), meshes wider than `largest` (the sea) and boxes the
// target itself stands in do not count. The view moves in at once and eases out again at
// `easeOut` units a second, so nothing is ever seen from inside a blocker and the view does not
// jump back when a trunk has passed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class TerrainData;
class Transform;

class SightLine : public Component {
public:
    Ref<Transform> target;  // what the camera looks at
    float margin = 0.35f;   // how far before a blocker the view stays
    float closest = 0.3f;   // never nearer the target than this (about the middle of a head)
    float largest = 40;     // a mesh wider than this is ground or water, not a blocker
    float easeOut = 6;      // units a second the view moves back out once clear

    // How far from the target the line towards the camera is clear now (the camera's own
    // distance when nothing stands on it), before easing.
    [[nodiscard]] float clearDistance();
    // Where the camera's view stands now (once a frame, eased), and the view matrix from there.
    [[nodiscard]] Vector3 viewPosition();
    [[nodiscard]] Matrix4x4 worldToCamera();

    // How far along the segment (0..1) it first enters the ellipsoid filling `local` (bounds
    // in the space `worldToLocal` leads into); above 1 when it does not, or when `from` is
    // already inside.
    [[nodiscard]] static float entry(Vector3 from, Vector3 to, const Bounds& local, const Matrix4x4& worldToLocal);

private:
    // The distance from the target at which the first blocker stands, or `length` when clear.
    float firstBlocker(Vector3 from, Vector3 to, float length);
    struct Part {
        Matrix4x4 worldToLocal;
        Bounds bounds;
        Vector3 lo, hi;  // world box
    };
    const std::vector<Part>& treeParts(const TerrainData& data, Vector3 origin);

    struct TreeCache {
        const TerrainData* data = nullptr;
        uint64_t revision = 0;
        Vector3 origin;
        std::vector<Part> parts;
    };
    std::vector<TreeCache> trees_;
    float shown_ = -1;  // the distance the view stood at last frame; -1 before the first
    int64_t lastFrame_ = -1;
    Vector3 lastView_;
};

}  // namespace engine
