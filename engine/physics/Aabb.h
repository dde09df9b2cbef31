// Axis-aligned bounding boxes: what the broad phase stores and queries.
#pragma once

#include <cmath>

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
    // Slab test of the ray origin + t * dir for t in [0, maxT], given invDir = 1 / dir per
    // axis; see safeInverse() for zero components. Returns the entry parameter in `tEnter`.
    [[nodiscard]] bool intersectsRay(Vector3 origin, Vector3 invDir, float maxT, float& tEnter) const {
        float x1 = (min.x - origin.x) * invDir.x, x2 = (max.x - origin.x) * invDir.x;
        float y1 = (min.y - origin.y) * invDir.y, y2 = (max.y - origin.y) * invDir.y;
        float z1 = (min.z - origin.z) * invDir.z, z2 = (max.z - origin.z) * invDir.z;
        float t0 = x1 < x2 ? x1 : x2, t1 = x1 < x2 ? x2 : x1;
        float ylo = y1 < y2 ? y1 : y2, yhi = y1 < y2 ? y2 : y1;
        float zlo = z1 < z2 ? z1 : z2, zhi = z1 < z2 ? z2 : z1;
        t0 = ylo > t0 ? ylo : t0;
        t1 = yhi < t1 ? yhi : t1;
        t0 = zlo > t0 ? zlo : t0;
        t1 = zhi < t1 ? zhi : t1;
        t0 = t0 > 0.0f ? t0 : 0.0f;
        t1 = t1 < maxT ? t1 : maxT;
        tEnter = t0;
        return t0 <= t1;
    }
    // 1 / dir per axis, with zero components taken as a tiny number so the slab test never
    // meets 0 * infinity.
    [[nodiscard]] static Vector3 safeInverse(Vector3 dir) {
        auto inv = [](float d) { return 1.0f / (d == 0.0f ? 1e-30f : d); };
        return {inv(dir.x), inv(dir.y), inv(dir.z)};
    }
};

}  // namespace engine
