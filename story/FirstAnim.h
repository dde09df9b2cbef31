// Keeps an intro object on screen for twelve seconds, then switches to the game object.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class FirstAnim : public engine::Component {
public:
    static constexpr float kIntroTime = 12;

    engine::Ref<engine::GameObject> game_contr;

    void start() override;

private:
    engine::Sequence intro();
};
