// A particle emitter: sparks, smoke, splashes. Game code sets how many particles a second it
// emits; the window backend draws them, the headless runs only keep the numbers.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float emissionRate = 10;  // particles per second; 0 stops emitting
    float startLifetime = 1;  // seconds a particle lives
    float startSpeed = 2;
    float startSize = 0.1f;
    Color startColor = Color::white();
};

}  // namespace engine
