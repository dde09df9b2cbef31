// ConvexCollider: the colliders made of one convex shape (box, sphere, capsule, the
// character mover's capsule). Each subclass says how its parameters and its object's
// transform make the world shape; the tests against it are shared.
#pragma once

#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexCollider : public Collider {
public:
    [[nodiscard]] const ConvexShape* convex() const final { return &shape_; }
    bool raycastShape(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const final;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const final;

protected:
    Aabb computeWorldShape() final;
    [[nodiscard]] virtual ConvexShape buildShape() const = 0;
    // The largest absolute component, for radii under non-uniform scale.
    static float maxAbs(float a, float b) { return std::fmax(std::fabs(a), std::fabs(b)); }

private:
    ConvexShape shape_;
};

}  // namespace engine
