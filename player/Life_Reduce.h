// An energy-draining area of the training scenes: while the player stands in it the energy
// bar (an object's horizontal scale) shrinks every physics step, and once it falls below 0.1
// the training mission fails.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameController;

class Life_Reduce : public engine::Component {
public:
    engine::Ref<engine::GameObject> Life_bar;
    float value = 0;
    engine::Ref<GameController> game_controller;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
};
