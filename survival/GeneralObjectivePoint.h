// A survival objective point: the player reaching it completes the mission. It stays active,
// so every further entry starts the ending again.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class GameController_sur;

class GeneralObjectivePoint : public engine::Component {
public:
    engine::Ref<GameController_sur> game_Controller;

    void onTriggerEnter(engine::Collider& other) override;
};
