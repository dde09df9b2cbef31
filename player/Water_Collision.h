// The water's edge for the survivor figure of the story: the figure reaching the water fails
// the mission.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class GameController_sur;

class Water_Collision : public engine::Component {
public:
    engine::Ref<GameController_sur> game_controler;

    void onTriggerEnter(engine::Collider& other) override;
};
