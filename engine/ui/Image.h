// Image: a UI picture. Fill amount (0..1) is how much of a filled image shows, the way
// progress bars and radial timers draw.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool raycastTarget = true;
    bool preserveAspect = false;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
