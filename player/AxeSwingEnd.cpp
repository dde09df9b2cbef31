/*
 * Clears _attack on the LocomotionPlayer found on the animator's own object, and does nothing if
 * there is none.
 */
#include "player/AxeSwingEnd.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "player/LocomotionPlayer.h"

void AxeSwingEnd::onStateExit(engine::Animator& animator, const engine::AnimatorState&) {
    if (auto* player = animator.gameObject()->getComponent<LocomotionPlayer>()) player->_attack = false;
}

REGISTER_STATE_BEHAVIOUR(AxeSwingEnd);
