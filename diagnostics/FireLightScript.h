// A campfire's light: every frame its intensity follows 2D Perlin noise between
// `minIntensity` and `maxIntensity`, sampled at a random row and the time since start.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Light;
}  // namespace engine

class FireLightScript : public engine::Component {
public:
    float minIntensity = 0.25f;
    float maxIntensity = 0.5f;
    engine::Ref<engine::Light> fireLight;
    float random = 0;  // drawn every frame

    void update() override;
};
