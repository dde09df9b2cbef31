// The crafting cutscene's first part: between two screen fades, with the player and the
// controls hidden, a character goes through a fixed run of poses (sits down, sits, gets up
// and walks, works); then the next part is shown and the scene's own parent hidden.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
}

class GameController_sur;

class Fisher : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // its own, taken on the first frame
    engine::Ref<GameController_sur> game;
    engine::Ref<engine::GameObject> NextObj;

    void start() override;

private:
    engine::Sequence poses();
};
