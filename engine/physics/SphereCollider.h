// SphereCollider: a sphere of `radius` at `center` in the object's space; the radius grows
// with the object's largest scale component.
#pragma once

#include "engine/physics/ConvexCollider.h"

namespace engine {

class SphereCollider final : public ConvexCollider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float r);

protected:
    [[nodiscard]] ConvexShape buildShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
