/*
 * Builds a world-space sphere from a local centre and radius, with both setters, also used by
 * reflection, calling shapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::setCenter(Vector3 c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

ConvexShape SphereCollider::buildShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // Radius 0.5 under scale (1, 3, 2) becomes 1.5; a negative radius counts as positive.
    return ConvexShape::sphere(t->transformPoint(center_), std::fabs(radius_) * maxAbs(maxAbs(s.x, s.y), s.z));
}

REGISTER_CLASS_AS(SphereCollider, Collider, "SphereCollider") {
    field("center", &SphereCollider::center, &SphereCollider::setCenter);
    field("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

}  // namespace engine
