/*
 * Runs one timed sequence, begun in start(), that activates game_contr before deactivating its own
 * object, so the switch is the sequence's last act.
 */
#include "story/FirstAnim.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

void FirstAnim::start() { startSequence(intro()); }

engine::Sequence FirstAnim::intro() {
    co_await engine::wait(kIntroTime);
    if (game_contr) game_contr->setActive(true);
    else engine::Log::error(displayName() + ": game_contr is not set");
    gameObject()->setActive(false);
}

REGISTER_CLASS(FirstAnim, engine::Component) { field("game_contr", &FirstAnim::game_contr); }
