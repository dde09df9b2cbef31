// BoxCollider: an oriented box, `size` along the object's axes, centred at `center` in the
// object's space.
#pragma once

#include "engine/physics/ConvexCollider.h"

namespace engine {

class BoxCollider final : public ConvexCollider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    [[nodiscard]] Vector3 size() const { return size_; }
    void setSize(Vector3 s);

protected:
    [[nodiscard]] ConvexShape buildShape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
