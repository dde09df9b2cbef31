/*
 * Holds the capsule dimensions and turns them into a world-space segment with a radius, for
 * subclasses that choose the axis.
 */
#include "engine/physics/CapsuleShapedCollider.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleShapedCollider::setCenter(Vector3 c) {
    center_ = c;
    shapeChanged();
}

void CapsuleShapedCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleShapedCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

ConvexShape CapsuleShapedCollider::capsuleShape(int32_t d, bool upright) const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    // The radius follows the two axes across the capsule, the larger winning: with d = 1 these are
    // z and x, so scale (2, 1, 3) turns 0.5 into 1.5.
    float r = std::fabs(radius_) * maxAbs(s[(d + 1) % 3], s[(d + 2) % 3]);
    float h = std::fabs(height_ * s[d]);
    // Distance from the middle to each end-sphere centre: height 2 and radius 0.5 give 0.5, while
    // height 1 gives 0.
    float half = std::fmax(h * 0.5f - r, 0.0f);
    Vector3 axisLocal = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
    Vector3 axis = upright ? axisLocal : t->rotation() * axisLocal;
    Vector3 c = t->transformPoint(center_);
    return ConvexShape::capsule(c - axis * half, c + axis * half, r);
}

REGISTER_CLASS_AS(CapsuleShapedCollider, Collider, "CapsuleShapedCollider") {
    field("center", &CapsuleShapedCollider::center, &CapsuleShapedCollider::setCenter);
    field("radius", &CapsuleShapedCollider::radius, &CapsuleShapedCollider::setRadius);
    field("height", &CapsuleShapedCollider::height, &CapsuleShapedCollider::setHeight);
}

}  // namespace engine
