// A character that walks on its navigation agent to one fixed destination, running until it
// arrives.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

class BasicMove : public engine::Component {
public:
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Transform> Destination_;
    engine::Ref<engine::Animator> anim;  // optional
    float dist = 0;  // the agent's remaining distance at the last physics step

    void start() override;
    void fixedUpdate() override;
};
