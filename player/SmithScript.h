// The crafting cutscene's last part: 18 s after it appears, the next step of the mission, the
// player and the controls come back and the cutscene object goes.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameController_sur;

class SmithScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> next;
    engine::Ref<GameController_sur> game;
    engine::Ref<engine::GameObject> Player_;

    void start() override;

private:
    engine::Sequence finish();
};
