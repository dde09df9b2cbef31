// A drill sergeant's task: announces it, marks the meeting place and, when the player
// arrives, switches to the conversation view with the sergeant's lines. When the
// conversation ends it restores play and leads on to the next target or completes the mission.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameController_sur;
class Text_Assignment;

class CommunicationManager : public engine::Component {
public:
    engine::Ref<GameController_sur> game_Controller;
    engine::Ref<engine::GameObject> Communication_Place;
    engine::Ref<engine::GameObject> Stones_Indicator;
    engine::Ref<Text_Assignment> text_assign;
    engine::Ref<engine::GameObject> NextTarget;  // absent: the conversation completes the mission
    float msgDelayTime = 0;
    std::vector<std::string> msg;

    void start() override;
    void onDisable() override;

    void Can_Start_Comm(bool val);
    void InitialCommunication();

private:
    bool subscribed_ = false;
};
