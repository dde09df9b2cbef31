/*
 * Builds a world-space oriented box from a local center and size. Both setters end in
 * shapeChanged(), so the next refresh() sees a new revision.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::setCenter(Vector3 c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(Vector3 s) {
    size_ = s;
    shapeChanged();
}

ConvexShape BoxCollider::buildShape() const {
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    Quaternion r = t->rotation();
    // Taking the absolute value keeps half extents from going negative under a mirrored scale:
    // size 2 at scale -3 gives 3.
    Vector3 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                 std::fabs(size_.z * scale.z) * 0.5f};
    return ConvexShape::box(t->transformPoint(center_), {r * Vector3::right(), r * Vector3::up(), r * Vector3::forward()},
                            half);
}

REGISTER_CLASS_AS(BoxCollider, Collider, "BoxCollider") {
    field("center", &BoxCollider::center, &BoxCollider::setCenter);
    field("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace engine
