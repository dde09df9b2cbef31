#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::setCenter(Vector3 c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int32_t d) {
    if (d < 0 || d > 2) {
        Log::error(displayName() + ": direction must be 0 (x), 1 (y) or 2 (z), not " + std::to_string(d));
        return;
    }
    direction_ = d;
    shapeChanged();
}

ConvexShape CapsuleCollider::buildShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    int d = direction_;
    float r = std::fabs(radius_) * maxAbs(s[(d + 1) % 3], s[(d + 2) % 3]);
    float h = std::fabs(height_ * s[d]);
    float half = std::fmax(h * 0.5f - r, 0.0f);
    Vector3 axisLocal = d == 0 ? Vector3::right() : (d == 1 ? Vector3::up() : Vector3::forward());
    Vector3 axis = t->rotation() * axisLocal;
    Vector3 c = t->transformPoint(center_);
    return ConvexShape::capsule(c - axis * half, c + axis * half, r);
}

REGISTER_CLASS_AS(CapsuleCollider, Collider, "CapsuleCollider") {
    field("center", &CapsuleCollider::center, &CapsuleCollider::setCenter);
    field("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius);
    field("height", &CapsuleCollider::height, &CapsuleCollider::setHeight);
    field("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace engine
