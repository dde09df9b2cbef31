// The swimming stroke, played by the swim clips' animation events through the main camera.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

class AnimationSounds : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> audio_;

    void SwimSound();
};
