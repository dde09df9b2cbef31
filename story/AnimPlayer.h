// An ending cinematic: hides the controls and the player, fades in on what it reveals, fades
// out again and completes the mission.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ClipPlayer;
}

class GameController_sur;

class AnimPlayer : public engine::Component {
public:
    engine::Ref<GameController_sur> game_;
    engine::Ref<engine::ClipPlayer> Fad_Obj_Anim;
    engine::Ref<engine::GameObject> obj;   // optional; carries a clip player
    engine::Ref<engine::GameObject> obj2;  // optional

    void start() override;

private:
    engine::Sequence cinematic();
    void fadeFromEnd();
};
