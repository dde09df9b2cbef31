// A doorway (cave entrance or exit): where it leads, the light on the far side and what to
// show after passing. Player locomotion does the teleport; the doorway only puts its message
// on the top strip when it becomes active.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameController_sur;

class DoorControl : public engine::Component {
public:
    engine::Ref<engine::Transform> teleportTo;
    float AmbIntens = 0;
    float ReflIntens = 0;
    engine::Ref<engine::GameObject> NExtObj;  // optional: shown after passing
    std::string msg;                          // optional
    engine::Ref<GameController_sur> Game_Controller;  // found on the first frame

    void start() override;
};
