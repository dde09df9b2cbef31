/*
 * Plays a fixed ending as one sequence begun in start, once the controls are dealt with. The fade
 * runs backwards, then slowly forwards while obj and obj2 appear, then backwards again before the
 * level is completed. The waits add up to 8.1 seconds.
 */
#include "story/AnimPlayer.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "survival/GameController_sur.h"

namespace {
constexpr const char* kFadeClip = "fadeAnimation";
}

void AnimPlayer::start() {
    if (game_) {
        game_->HideGeneral_Controls(false);
        game_->HideAllControls();
    } else {
        engine::Log::error(displayName() + ": game_ is not set");
    }
    startSequence(cinematic());
}

engine::Sequence AnimPlayer::cinematic() {
    co_await engine::wait(0.1f);
    fadeFromEnd();
    co_await engine::wait(1.1f);
    if (Fad_Obj_Anim) {
        Fad_Obj_Anim->stop();
        Fad_Obj_Anim->play();
        // fadeFromEnd left the speed at -0.5; without a positive value the clip would go on
        // running backwards.
        Fad_Obj_Anim->setSpeed(kFadeClip, 0.3f);
    }
    if (obj) obj->setActive(true);
    co_await engine::wait(2);
    if (obj) {
        if (auto* player = obj->getComponent<engine::ClipPlayer>()) player->setEnabled(true);
        else engine::Log::error(displayName() + ": obj carries no ClipPlayer");
        if (obj2) obj2->setActive(true);
    }
    co_await engine::wait(4);
    fadeFromEnd();
    co_await engine::wait(0.9f);
    // Reached even if the fade or obj is missing, since those steps are just passed over.
    if (game_) game_->LevelCompleted();
}

// The fade played backwards from its last frame.
void AnimPlayer::fadeFromEnd() {
    if (!Fad_Obj_Anim) {
        engine::Log::error(displayName() + ": Fad_Obj_Anim is not set");
        return;
    }
    Fad_Obj_Anim->gameObject()->setActive(true);
    Fad_Obj_Anim->play();
    // A negative speed runs towards time 0, so the clip must begin at its end. At -0.5 a
    // one-second clip takes two seconds.
    if (engine::ClipState* s = Fad_Obj_Anim->state(kFadeClip)) s->setTime(s->length());
    Fad_Obj_Anim->setSpeed(kFadeClip, -0.5f);
}

REGISTER_CLASS(AnimPlayer, engine::Component) {
    field("game_", &AnimPlayer::game_);
    field("Fad_Obj_Anim", &AnimPlayer::Fad_Obj_Anim);
    field("obj", &AnimPlayer::obj);
    field("obj2", &AnimPlayer::obj2);
}
