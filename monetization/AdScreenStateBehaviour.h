// Sits on the closing state of a dialog's animation state machine: once the closing
// animation is over and the machine leaves the state, the dialog's object is switched off.
#pragma once

#include "engine/anim/StateBehaviour.h"

class AdScreenStateBehaviour : public engine::StateBehaviour {
public:
    void onStateExit(engine::Animator& animator, const engine::AnimatorState& state) override;
};
