// Axis-aligned bounding boxes: what the broad phase stores and queries.
#pragma once

#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vector3 min;
    Vector3 max;

    static Aabb around(Vector3 center, Vector3 halfExtents) { return {center - halfExtents, center + halfExtents}; }
    [[nodiscard]] Vector3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 extents() const { return (max - min) * 0.5f; }
    [[nodiscard]] bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    [[nodiscard]] bool contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x && max.y >= o.max.y &&
               max.z >= o.max.z;
    }
    [[nodiscard]] bool contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    [[nodiscard]] Aabb merged(const Aabb& o) const { return {Vector3::min(min, o.min), Vector3::max(max, o.max)}; }
    [[nodiscard]] Aabb expanded(float margin) const {
        Vector3 m{margin, margin, margin};
        return {min - m, max + m};
    }
    // The box swept along a motion.
    [[nodiscard]] Aabb swept(Vector3 motion) const {
        Aabb moved{min + motion, max + motion};
        return merged(moved);
    }
    [[nodiscard]] float surfaceArea() const {
        Vector3 d = max - min;
        return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    // Slab test of the ray origin + t * dir for t in [0, maxT]; `invDir` is 1 / dir per axis
    // (infinite for a zero component). Returns the entry parameter in `tEnter`.
    [[nodiscard]] bool intersectsRay(Vector3 origin, Vector3 invDir, float maxT, float& tEnter) const {
        float t0 = 0.0f, t1 = maxT;
        for (int a = 0; a < 3; ++a) {
            float lo = (min[a] - origin[a]) * invDir[a];
            float hi = (max[a] - origin[a]) * invDir[a];
            if (std::isnan(lo) || std::isnan(hi)) {
                // A zero direction component exactly on a slab face: inside if within the slab.
                if (origin[a] < min[a] || origin[a] > max[a]) return false;
                continue;
            }
            if (lo > hi) std::swap(lo, hi);
            t0 = lo > t0 ? lo : t0;
            t1 = hi < t1 ? hi : t1;
            if (t0 > t1) return false;
        }
        tEnter = t0;
        return true;
    }
};

}  // namespace engine
