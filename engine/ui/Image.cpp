/*
 * Clamps writes to the fill amount and registers the image's settings by name.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"

namespace engine {

void Image::setFillAmount(float f) { fillAmount_ = mathf::clamp01(f); }

REGISTER_CLASS_AS(Image, Component, "Image") {
    field("sprite", &Image::sprite);
    field("color", &Image::color);
    field("raycastTarget", &Image::raycastTarget);
    field("preserveAspect", &Image::preserveAspect);
    property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    // Flags the entry added last, so this must directly follow the fillAmount property.
    info_.fields.back().serialized = true;
}

}  // namespace engine
