// CapsuleCollider: a capsule of total `height` and `radius` along one of the object's axes
// (`direction` 0 = x, 1 = y, 2 = z), centred at `center`. A height below twice the radius
// makes a sphere.
#pragma once

#include <cstdint>

#include "engine/physics/ConvexCollider.h"

namespace engine {

class CapsuleCollider final : public ConvexCollider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float r);
    [[nodiscard]] float height() const { return height_; }
    void setHeight(float h);
    [[nodiscard]] int32_t direction() const { return direction_; }
    // Values outside 0..2 are refused with an error and leave the direction unchanged.
    void setDirection(int32_t d);

protected:
    [[nodiscard]] ConvexShape buildShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

}  // namespace engine
