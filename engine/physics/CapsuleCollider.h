// CapsuleCollider: a capsule of total `height` and `radius` along one of the object's axes
// (`direction` 0 = x, 1 = y, 2 = z), centred at `center`. A height below twice the radius
// makes a sphere.
#pragma once

#include <cstdint>

#include "engine/physics/CapsuleShapedCollider.h"

namespace engine {

class CapsuleCollider final : public CapsuleShapedCollider {
public:
    [[nodiscard]] int32_t direction() const { return direction_; }
    // Values outside 0..2 are refused with an error and leave the direction unchanged.
    void setDirection(int32_t d);

protected:
    [[nodiscard]] ConvexShape buildShape() const override;

private:
    int32_t direction_ = 1;
};

}  // namespace engine
