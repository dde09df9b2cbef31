// A flickering light: after every frame its intensity eases toward a fresh random target
// between 0 and 7, `smooth` setting how fast.
#pragma once

#include "engine/scene/Component.h"

class LightFlickering : public engine::Component {
public:
    float smooth = 0;

    void lateUpdate() override;
};
