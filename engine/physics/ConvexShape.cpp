/*
 * Builds the world-space cores that the narrow phase tests, and derives their middle and bounds.
 * The factories fill the first `count` vertices and set the radius where the shape is round;
 * center() and bounds() read only those.
 */
#include "engine/physics/ConvexShape.h"

namespace engine {

ConvexShape ConvexShape::sphere(Vector3 center, float radius) {
    ConvexShape s;
    s.kind = Kind::Point;
    s.vertices[0] = center;
    s.count = 1;
    s.radius = radius;
    return s;
}

ConvexShape ConvexShape::capsule(Vector3 a, Vector3 b, float radius) {
    // A segment of no length would have no direction, so it becomes a point core.
    if (a == b) return sphere(a, radius);
    ConvexShape s;
    s.kind = Kind::Segment;
    s.vertices[0] = a;
    s.vertices[1] = b;
    s.count = 2;
    s.radius = radius;
    return s;
}

ConvexShape ConvexShape::box(Vector3 center, const std::array<Vector3, 3>& unitAxes, Vector3 h) {
    ConvexShape s;
    s.kind = Kind::Box;
    s.axes = unitAxes;
    s.halfExtents = h;
    s.count = 8;
    Vector3 ex = unitAxes[0] * h.x, ey = unitAxes[1] * h.y, ez = unitAxes[2] * h.z;
    // The bits of i pick the signs: corner 5 (binary 101) is center + ex - ey + ez.
    for (int i = 0; i < 8; ++i)
        s.vertices[static_cast<size_t>(i)] =
            center + ((i & 1) ? ex : -ex) + ((i & 2) ? ey : -ey) + ((i & 4) ? ez : -ez);
    return s;
}

ConvexShape ConvexShape::triangle(Vector3 a, Vector3 b, Vector3 c) {
    ConvexShape s;
    s.kind = Kind::Triangle;
    s.vertices[0] = a;
    s.vertices[1] = b;
    s.vertices[2] = c;
    s.count = 3;
    return s;
}

Vector3 ConvexShape::center() const {
    Vector3 sum;
    for (int i = 0; i < count; ++i) sum += vertices[static_cast<size_t>(i)];
    return sum / static_cast<float>(count);
}

Aabb ConvexShape::bounds() const {
    Aabb b{vertices[0], vertices[0]};
    for (int i = 1; i < count; ++i) {
        b.min = Vector3::min(b.min, vertices[static_cast<size_t>(i)]);
        b.max = Vector3::max(b.max, vertices[static_cast<size_t>(i)]);
    }
    // Only the core is boxed above; the radius is added here on all sides.
    return b.expanded(radius);
}

}  // namespace engine
