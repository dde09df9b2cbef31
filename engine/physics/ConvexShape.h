// A convex shape in world space as the narrow phase sees it: a small polytope "core" (a
// point, a segment, a triangle or a box) grown by a radius. A sphere is a point core, a
// capsule a segment core, a box or a terrain triangle has no radius.
#pragma once

#include <array>

#include "engine/physics/Aabb.h"

namespace engine {

struct ConvexShape {
    enum class Kind { Point, Segment, Triangle, Box };

    Kind kind = Kind::Point;
    std::array<Vector3, 8> vertices{};
    int count = 1;
    float radius = 0.0f;
    // Boxes: the three unit face axes, used for separating-axis tests.
    std::array<Vector3, 3> axes{Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;  // boxes

    static ConvexShape sphere(Vector3 center, float radius);
    static ConvexShape capsule(Vector3 a, Vector3 b, float radius);
    static ConvexShape box(Vector3 center, const std::array<Vector3, 3>& unitAxes, Vector3 halfExtents);
    static ConvexShape triangle(Vector3 a, Vector3 b, Vector3 c);

    [[nodiscard]] Vector3 support(Vector3 dir) const {
        int best = 0;
        float bestDot = Vector3::dot(vertices[0], dir);
        for (int i = 1; i < count; ++i) {
            float d = Vector3::dot(vertices[static_cast<size_t>(i)], dir);
            if (d > bestDot) {
                bestDot = d;
                best = i;
            }
        }
        return vertices[static_cast<size_t>(best)];
    }
    [[nodiscard]] Vector3 center() const;
    [[nodiscard]] Aabb bounds() const;
    void translate(Vector3 d) {
        for (int i = 0; i < count; ++i) vertices[static_cast<size_t>(i)] += d;
    }
};

}  // namespace engine
