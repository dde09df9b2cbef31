/*
 * Keeps a collider's world-space shape and serves it to the rest of the physics code as bounds,
 * ray hits and triangles. computeWorldShape() asks the subclass for the shape and caches it;
 * raycastShape() reads that cache as it stands, so the collider has to be refreshed before a ray
 * is cast. appendTriangles() refreshes first, then adds a mesh to the caller's buffers: exact for
 * a box, faceted for round shapes.
 */
#include "engine/physics/ConvexCollider.h"

#include <cmath>

namespace engine {
namespace {

// Appends a triangle wound so that (b - a) x (c - a) points away from `inside`.
void addTriangle(std::vector<Vector3>& v, std::vector<int>& t, int a, int b, int c, Vector3 inside) {
    Vector3 n = Vector3::cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                               v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
    Vector3 mid = (v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)] + v[static_cast<size_t>(c)]) / 3.0f;
    // The normal is compared with the direction from `inside` to the triangle's middle; a negative
    // dot means it faces inwards, and swapping b and c turns it round. Callers can therefore list
    // corners in either order.
    if (Vector3::dot(n, mid - inside) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
}

void appendBox(const ConvexShape& s, std::vector<Vector3>& v, std::vector<int>& t) {
    // The buffers may already hold other colliders' vertices, so indices start at base; with 20
    // vertices present, corner 3 becomes index 23.
    int base = static_cast<int>(v.size());
    for (int i = 0; i < 8; ++i) v.push_back(s.vertices[static_cast<size_t>(i)]);
    Vector3 c = s.center();
    // Corner i has bit 0 for x, bit 1 for y, bit 2 for z; a face holds the corners sharing a bit.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        addTriangle(v, t, base + f[0], base + f[1], base + f[2], c);
        addTriangle(v, t, base + f[0], base + f[2], base + f[3], c);
    }
}

// A sphere or capsule: rings of latitude around the core, poles closed with fans.
void appendRounded(const ConvexShape& s, std::vector<Vector3>& v, std::vector<int>& t) {
    // A sphere gets 5 rings of 8 plus 2 poles, 42 vertices; a capsule has one ring more, 50.
    constexpr int kSlices = 8;
    constexpr int kStacks = 3;  // per hemisphere, pole excluded
    Vector3 a = s.vertices[0];
    Vector3 b = s.count > 1 ? s.vertices[1] : a;
    Vector3 u = (b - a).normalized();
    if (u == Vector3::zero()) u = Vector3::up();
    // Up serves as the helper axis unless u is nearly vertical, where the cross product would
    // shrink towards zero; p and q then span the plane of the rings.
    Vector3 p = Vector3::cross(u, std::fabs(u.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    Vector3 q = Vector3::cross(u, p);
    float r = s.radius;
    int base = static_cast<int>(v.size());
    v.push_back(a - u * r);  // bottom pole
    std::vector<int> ringStart;
    auto ring = [&](Vector3 center, float lat) {
        ringStart.push_back(static_cast<int>(v.size()));
        for (int k = 0; k < kSlices; ++k) {
            float ang = 2.0f * kPi * static_cast<float>(k) / kSlices;
            v.push_back(center + u * (r * std::sin(lat)) + (p * std::cos(ang) + q * std::sin(ang)) * (r * std::cos(lat)));
        }
    };
    // Latitudes run -60, -30 and 0 degrees here, then upwards from b, so ringStart goes from
    // bottom to top and neighbouring entries can be joined.
    for (int i = kStacks - 1; i >= 0; --i) ring(a, -kPi * 0.5f * static_cast<float>(i) / kStacks);
    // A capsule repeats the equator at its far end (the cylinder between); a sphere does not.
    for (int i = s.count > 1 ? 0 : 1; i < kStacks; ++i) ring(b, kPi * 0.5f * static_cast<float>(i) / kStacks);
    int top = static_cast<int>(v.size());
    v.push_back(b + u * r);
    // The nearest point of the core segment serves as the inner reference, which keeps the outward
    // test local on a long capsule; for a sphere it is the centre.
    auto insideOf = [&](int vertex) {
        Vector3 w = v[static_cast<size_t>(vertex)];
        float along = std::fmin(std::fmax(Vector3::dot(w - a, u), 0.0f), (b - a).magnitude());
        return a + u * along;
    };
    for (int k = 0; k < kSlices; ++k) {
        int k1 = (k + 1) % kSlices;
        addTriangle(v, t, base, ringStart.front() + k, ringStart.front() + k1, insideOf(base));
        addTriangle(v, t, top, ringStart.back() + k, ringStart.back() + k1, insideOf(top));
    }
    for (size_t i = 0; i + 1 < ringStart.size(); ++i)
        for (int k = 0; k < kSlices; ++k) {
            int k1 = (k + 1) % kSlices;
            int r0 = ringStart[i], r1 = ringStart[i + 1];
            addTriangle(v, t, r0 + k, r1 + k, r1 + k1, insideOf(r0 + k));
            addTriangle(v, t, r0 + k, r1 + k1, r0 + k1, insideOf(r0 + k));
        }
}

}  // namespace

Aabb ConvexCollider::computeWorldShape() {
    shape_ = buildShape();
    return shape_.bounds();
}

bool ConvexCollider::raycastShape(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const {
    switch (shape_.kind) {
        case ConvexShape::Kind::Point:
            return raytest::sphere(origin, dir, maxDistance, shape_.vertices[0], shape_.radius, hit);
        case ConvexShape::Kind::Segment:
            return raytest::capsule(origin, dir, maxDistance, shape_.vertices[0], shape_.vertices[1], shape_.radius, hit);
        case ConvexShape::Kind::Box:
            return raytest::box(origin, dir, maxDistance, shape_.center(), shape_.axes, shape_.halfExtents, hit);
        case ConvexShape::Kind::Triangle: break;
    }
    return false;
}

void ConvexCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
    refresh();
    if (shape_.kind == ConvexShape::Kind::Box) appendBox(shape_, vertices, triangles);
    else appendRounded(shape_, vertices, triangles);
}

}  // namespace engine
