// The horse's hooves and whinny, through its own audio source: the hooves loop while the horse
// moves faster than a walk, and it whinnies when it sets off after standing a while. Sound only:
// it reads the horse's movement and changes nothing else.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

class HorseSounds : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> hooves;
    std::shared_ptr<engine::AudioClip> whinny;
    float trotSpeed = 1.5f;    // metres a second from which the hooves are heard
    float restSeconds = 3.0f;  // standing this long, it whinnies when it sets off again

    void start() override;
    void update() override;

private:
    engine::Vector3 last_;
    float still_ = 0;
    bool moving_ = false;
};
