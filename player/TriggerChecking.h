// An objective checkpoint. The player (or the horse) reaching it clears it and shows the next
// checkpoint of the chain, or completes the mission when it is the last. The checkpoint named
// "SeaTriggers" is a line in the sea instead: a shark crossing it gives up the hunt.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameController_sur;

class TriggerChecking : public engine::Component {
public:
    engine::Ref<GameController_sur> Game_Controller;
    engine::Ref<engine::GameObject> NextTarget;  // optional: the next checkpoint
    std::string msg;                             // this checkpoint's objective text
    bool isShowMsgAt_Start = false;
    float msgDelay_Time = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void hideChildren();
};
