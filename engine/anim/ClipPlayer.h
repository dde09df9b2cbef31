// ClipPlayer: plays named clips on an object, one at a time or cross-fading between two.
// Each clip has a state of its own: speed, time, wrap mode, weight. Play time advances with
// game time at the end of every frame (a pause holds it); the animation system drives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipState.h"
#include "engine/scene/Component.h"

namespace engine {

class ClipPlayer : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;  // play the default clip whenever the player is enabled
    WrapMode wrapMode = WrapMode::Default;  // for clips whose own mode is Default

    bool play();
    bool play(const std::string& name);
    static constexpr float kDefaultFade = 0.3f;
    void crossFade(const std::string& name) { crossFade(name, kDefaultFade); }
    void crossFade(const std::string& name, float fadeLength);
    void stop();
    void stop(const std::string& name);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPlaying(const std::string& name) const;

    // The state of a named clip, or null.
    [[nodiscard]] ClipState* state(const std::string& name);
    [[nodiscard]] const std::vector<std::unique_ptr<ClipState>>& states();
    // The states as they stand, without bringing them up to date with the clip list (for
    // drawing poses, which must not change the player).
    [[nodiscard]] const std::vector<std::unique_ptr<ClipState>>& currentStates() const { return states_; }
    void addClip(const std::shared_ptr<AnimationClip>& c, const std::string& name);

    // Console and scene-event shorthands for the state fields.
    void setSpeed(const std::string& name, float speed);
    [[nodiscard]] float speedOf(const std::string& name);
    void setWrapMode(const std::string& name, WrapMode mode);
    [[nodiscard]] float timeOf(const std::string& name);
    void setTimeOf(const std::string& name, float t);
    [[nodiscard]] std::string defaultClipName() const { return clip ? clip->name : std::string(); }

    // Moves every playing state on by `dt` seconds of game time.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

    ClipPlayer();
    ~ClipPlayer() override;
    // Live players, in creation order, for the animation system.
    static const std::vector<ClipPlayer*>& all();

private:
    void syncStates();
    [[nodiscard]] ClipState* find(const std::string& name, const char* what);
    void start(ClipState& s);
    void halt(ClipState& s);

    std::vector<std::unique_ptr<ClipState>> states_;
};

}  // namespace engine
