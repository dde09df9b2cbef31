// Ends the axe swing: when the player's animation leaves the swing state, the player's swing
// request (LocomotionPlayer._attack) goes down, so the survivor walks on instead of swinging
// again; the next press of the axe button raises it anew. Attached to the swing state of the
// player's animation state machine.
#pragma once

#include "engine/anim/StateBehaviour.h"

class AxeSwingEnd : public engine::StateBehaviour {
public:
    void onStateExit(engine::Animator& animator, const engine::AnimatorState& state) override;
};
