/*
 * Adds a selectable local axis to the shared capsule dimensions and passes it to capsuleShape().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

void CapsuleCollider::setDirection(int32_t d) {
    // The value later subscripts the scale vector in capsuleShape(), so nothing outside 0..2 may
    // be stored.
    if (d < 0 || d > 2) {
        Log::error(displayName() + ": direction must be 0 (x), 1 (y) or 2 (z), not " + std::to_string(d));
        return;
    }
    direction_ = d;
    shapeChanged();
}

ConvexShape CapsuleCollider::buildShape() const { return capsuleShape(direction_); }

REGISTER_CLASS_AS(CapsuleCollider, CapsuleShapedCollider, "CapsuleCollider") {
    field("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace engine
