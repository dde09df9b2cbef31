/*
 * Starts one sequence that does the whole hand-over after a single wait; an unset next or Player_
 * is passed over, an unset game is logged.
 */
#include "player/SmithScript.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "survival/GameController_sur.h"

namespace {
constexpr float kSmithing = 18.0f;
}

void SmithScript::start() { startSequence(finish()); }

engine::Sequence SmithScript::finish() {
    co_await engine::wait(kSmithing);
    if (next) next->setActive(true);
    if (Player_) Player_->setActive(true);
    if (game) game->HideGeneral_Controls(true);
    else engine::Log::error(displayName() + ": game is not set");
    // Comes last, because deactivating this object also ends its sequences.
    gameObject()->setActive(false);
}

REGISTER_CLASS(SmithScript, engine::Component) {
    field("next", &SmithScript::next);
    field("game", &SmithScript::game);
    field("Player_", &SmithScript::Player_);
}
