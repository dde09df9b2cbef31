/*
 * Deactivates the animator's whole object on leaving the state, so the dialog must be reactivated
 * before it can reopen.
 */
#include "monetization/AdScreenStateBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void AdScreenStateBehaviour::onStateExit(engine::Animator& animator, const engine::AnimatorState&) {
    engine::trace("State Exit");
    animator.gameObject()->setActive(false);
}

REGISTER_STATE_BEHAVIOUR(AdScreenStateBehaviour);
