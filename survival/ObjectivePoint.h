// A training objective point: the player reaching it completes the training mission.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class GameController;

class ObjectivePoint : public engine::Component {
public:
    engine::Ref<GameController> game_controller;

    void onTriggerEnter(engine::Collider& other) override;
};
