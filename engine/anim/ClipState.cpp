/*
 * Derives a state's wrapped and normalized times from its unwrapped play time, giving zero without
 * a usable clip.
 */
#include "engine/anim/ClipState.h"

#include <algorithm>

namespace engine {

float ClipState::time() const { return clip ? clip->position(playTime_, wrapMode) : 0.0f; }

void ClipState::setTime(float t) {
    playTime_ = std::max(0.0f, t);
    // Events at the new time count as due again, as after a start.
    fresh_ = true;
}

float ClipState::normalizedTime() const {
    float len = length();
    return len > 0 ? time() / len : 0.0f;
}

}  // namespace engine
