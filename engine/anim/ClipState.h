// ClipState: one named clip of a clip player and how it is playing: speed, wrap mode,
// play time and weight. The clip player owns and advances its states.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class ClipState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;

    [[nodiscard]] bool isPlaying() const { return enabled_; }
    // Seconds into the clip, as wrapped by the wrap mode.
    [[nodiscard]] float time() const;
    void setTime(float t);
    [[nodiscard]] float length() const { return clip ? clip->length : 0.0f; }
    [[nodiscard]] float normalizedTime() const;
    [[nodiscard]] float weight() const { return weight_; }

private:
    friend class ClipPlayer;
    double playTime_ = 0;  // seconds played, unwrapped
    bool enabled_ = false;
    bool fresh_ = false;  // started and not yet advanced: events at the start are due
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;  // weight per second; 0: no fade running
};

}  // namespace engine
