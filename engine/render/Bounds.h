// An axis-aligned box: mesh bounds and the world bounds of what is drawn.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }
    [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
    static Bounds fromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
