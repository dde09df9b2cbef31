// Sets a bool parameter of its object's animation state machine one second after the scene
// asks (an animation event or a button calls delay by name).
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

class AnimControl : public engine::Component {
public:
    std::string paramName;
    engine::Ref<engine::Animator> anim;  // taken on the first frame, if the object has one

    void start() override;
    void delay();

private:
    engine::Sequence setLater();
};
