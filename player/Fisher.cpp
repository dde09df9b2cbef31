/*
 * Checks its one required reference, hides the controls behind a screen fade, then hands over to a
 * timed sequence that drives the animator by flags and ends by swapping scene objects.
 */
#include "player/Fisher.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Transform.h"
#include "survival/GameController_sur.h"

namespace {
constexpr float kFadeSpeed = 0.3f;
constexpr const char* kMovingSpeed = "movingSpeed";
constexpr const char* kSitDown = "sitdown";
constexpr const char* kSitIdle = "sitidle";
constexpr const char* kAction = "ActionA";
}  // namespace

void Fisher::start() {
    anim = getComponent<engine::Animator>();
    // poses() calls game without testing it, so the sequence is not started at all when it is
    // missing.
    if (!game) {
        engine::Log::error(displayName() + ": game is not set");
        return;
    }
    game->fadeAnims(kFadeSpeed);
    game->HideAllControls();
    game->HideGeneral_Controls(false);
    startSequence(poses());
}

engine::Sequence Fisher::poses() {
    // Counted from the start, the animator comes on at 0.3 s, sitting down begins at 0.9, sitting
    // at 1.4, walking at 4.4, the action at 6.0 and the closing fade at 11.0.
    co_await engine::wait(0.3f);
    if (anim) anim->setEnabled(true);
    co_await engine::wait(0.6f);
    if (anim) {
        anim->setFloat(kMovingSpeed, 0);
        anim->setBool(kSitDown, true);
    }
    co_await engine::wait(0.5f);
    if (anim) {
        anim->setBool(kSitDown, false);
        anim->setBool(kSitIdle, true);
    }
    co_await engine::wait(3);
    if (anim) {
        anim->setBool(kSitIdle, false);
        anim->setFloat(kMovingSpeed, 1);
    }
    co_await engine::wait(1.6f);
    if (anim) {
        anim->setFloat(kMovingSpeed, 0);
        anim->setBool(kAction, true);
    }
    co_await engine::wait(5);
    game->fadeAnims(kFadeSpeed);
    if (NextObj) NextObj->setActive(true);
    // Last step, because this object lies below the parent being hidden.
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->setActive(false);
}

REGISTER_CLASS(Fisher, engine::Component) {
    readOnly("anim", [](const Fisher& f) { return f.anim; });
    field("game", &Fisher::game);
    field("NextObj", &Fisher::NextObj);
}
