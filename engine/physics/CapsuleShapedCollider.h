// The dimensions shared by every capsule-shaped collider (the plain capsule and the character
// mover): a capsule of `radius` and `height` around `center`, its axis along one local axis.
#pragma once

#include <cstdint>

#include "engine/physics/ConvexCollider.h"

namespace engine {

class CapsuleShapedCollider : public ConvexCollider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float r);
    [[nodiscard]] float height() const { return height_; }
    void setHeight(float h);

protected:
    CapsuleShapedCollider() = default;
    // The capsule in world space, its axis along local x (0), y (1) or z (2); with
    // `upright`, along the world's up whatever the object's rotation.
    [[nodiscard]] ConvexShape capsuleShape(int32_t axis, bool upright = false) const;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
