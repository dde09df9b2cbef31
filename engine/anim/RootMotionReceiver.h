// A component that takes an animator's root motion itself (a character mover that moves with
// collisions, game code that filters it). Without one on the object, an animator that
// applies root motion moves the object's transform directly.
#pragma once

namespace engine {

class Animator;

class RootMotionReceiver {
public:
    virtual ~RootMotionReceiver() = default;
    // Read animator.deltaPosition() and deltaRotation() for this step.
    virtual void onAnimatorMove(Animator& animator) = 0;
};

}  // namespace engine
