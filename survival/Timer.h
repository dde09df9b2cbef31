// The mission countdown on the HUD. The allowance comes from the mission number; when the
// time is up the mission fails. Disabled (the pause), it neither counts nor fails.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class GameController_sur;

class Timer : public engine::Component {
public:
    float minutes = 0;
    float seconds = 0;
    float miliseconds = 0;  // hundredths left in the current second, from 100 down
    engine::Ref<GameController_sur> game_contr_;

    void start() override;
    void update() override;

    // Minutes allowed for a mission, 0 (no limit) outside 1 to 10.
    [[nodiscard]] static float allowance(int mission);
};
