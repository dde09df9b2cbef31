// A harmless animal that wanders between random patrol points on its navigation agent while
// `IsMove_` is set. It never chases, attacks or reacts to the player. Disabling it stops the
// animal.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

class SimpleEnemy : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::Animator> animtr;
    int32_t destPoint = 0;
    bool IsMove_ = false;

    void start() override;
    void update() override;

    void GotoNextPoint();
};
