/*
 * Plays named clips through one state per clip, created from the public clip fields when states
 * are looked up. Playing, fading and stopping only set a state's flags, times and weights; advance
 * does the timed work of moving them and firing events. Halted states stay in the list with their
 * speed and wrap mode, so settings survive between plays. Players also keep themselves in a shared
 * list from construction to destruction.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
std::vector<ClipPlayer*>& players() {
    static std::vector<ClipPlayer*> v;
    return v;
}
}  // namespace

ClipPlayer::ClipPlayer() { players().push_back(this); }
ClipPlayer::~ClipPlayer() { std::erase(players(), this); }
const std::vector<ClipPlayer*>& ClipPlayer::all() { return players(); }

// State names are unique: a second clip under a known name replaces the first but inherits the
// state's speed, wrap mode and play time. A null clip is ignored.
void ClipPlayer::addClip(const std::shared_ptr<AnimationClip>& c, const std::string& name) {
    if (!c) return;
    for (auto& s : states_)
        if (s->name == name) {
            s->clip = c;
            return;
        }
    auto s = std::make_unique<ClipState>();
    s->name = name;
    s->clip = c;
    // The clip's own mode wins, then the player's, then Once, so a new state never holds Default.
    // Later changes to the player's wrapMode don't reach existing states.
    WrapMode mode = c->wrapMode != WrapMode::Default ? c->wrapMode : wrapMode;
    s->wrapMode = mode == WrapMode::Default ? WrapMode::Once : mode;
    states_.push_back(std::move(s));
}

// Clips can be assigned after the component exists (scene loading, code): states follow.
void ClipPlayer::syncStates() {
    auto known = [&](const AnimationClip* c) {
        return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->clip.get() == c; });
    };
    if (clip && !known(clip.get())) addClip(clip, clip->name);
    for (const auto& c : clips)
        if (c && !known(c.get())) addClip(c, c->name);
}

const std::vector<std::unique_ptr<ClipState>>& ClipPlayer::states() {
    syncStates();
    return states_;
}

ClipState* ClipPlayer::state(const std::string& name) {
    syncStates();
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

// Lookup for calls that need the clip to exist: a miss is logged, with `what` completing the
// sentence.
ClipState* ClipPlayer::find(const std::string& name, const char* what) {
    ClipState* s = state(name);
    if (!s)
        Log::warning(std::string("The clip '") + name + "' could not be " + what + " on " + displayName() +
                     " because it has no clip of that name");
    return s;
}

void ClipPlayer::start(ClipState& s) {
    s.enabled_ = true;
    s.playTime_ = 0;
    s.fresh_ = true;
}

void ClipPlayer::halt(ClipState& s) {
    s.enabled_ = false;
    s.playTime_ = 0;
    s.fresh_ = false;
    s.weight_ = 0;
    s.targetWeight_ = 0;
    s.fadeRate_ = 0;
}

bool ClipPlayer::play() {
    if (!clip) {
        Log::warning("No default clip to play on " + displayName());
        return false;
    }
    syncStates();
    // Matched by clip, not by name, since addClip may have stored the default clip under another
    // name.
    for (auto& s : states_)
        if (s->clip == clip) return play(s->name);
    return false;
}

bool ClipPlayer::play(const std::string& name) {
    ClipState* target = find(name, "played");
    if (!target) return false;
    // A plain play is exclusive: other states are halted at once, even one still fading out, and
    // the target restarts from zero even if it was playing.
    for (auto& s : states_)
        if (s.get() != target) halt(*s);
    start(*target);
    target->weight_ = target->targetWeight_ = 1.0f;
    target->fadeRate_ = 0;
    return true;
}

void ClipPlayer::crossFade(const std::string& name, float fadeLength) {
    if (fadeLength <= 0) {
        play(name);
        return;
    }
    ClipState* target = find(name, "cross-faded to");
    if (!target) return;
    const float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled_) continue;
        s->targetWeight_ = 0;
        s->fadeRate_ = rate;
    }
    // A target that is already playing keeps its time and weight, so fading back to a clip on its
    // way out turns it round without a jump.
    if (!target->enabled_) {
        start(*target);
        target->weight_ = 0;
    }
    target->targetWeight_ = 1.0f;
    target->fadeRate_ = rate;
}

void ClipPlayer::stop() {
    for (auto& s : states_) halt(*s);
}

void ClipPlayer::stop(const std::string& name) {
    if (ClipState* s = state(name)) halt(*s);
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool ClipPlayer::isPlaying(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name == name) return s->enabled_;
    return false;
}

void ClipPlayer::setSpeed(const std::string& name, float speed) {
    if (ClipState* s = find(name, "given a speed")) s->speed = speed;
}
float ClipPlayer::speedOf(const std::string& name) {
    ClipState* s = state(name);
    return s ? s->speed : 0.0f;
}
void ClipPlayer::setWrapMode(const std::string& name, WrapMode mode) {
    if (ClipState* s = find(name, "given a wrap mode")) s->wrapMode = mode == WrapMode::Default ? WrapMode::Once : mode;
}
float ClipPlayer::timeOf(const std::string& name) {
    ClipState* s = state(name);
    return s ? s->time() : 0.0f;
}
void ClipPlayer::setTimeOf(const std::string& name, float t) {
    if (ClipState* s = find(name, "given a time")) s->setTime(t);
}

void ClipPlayer::advance(float dt) {
    const ObjectHandle self = handle();
    // Events run game code, which may stop, replay or destroy this very player: each state
    // is looked up again after every step.
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = *states_[i];
        if (!s.enabled_) continue;
        if (s.fadeRate_ > 0) {
            s.weight_ = mathf::moveTowards(s.weight_, s.targetWeight_, s.fadeRate_ * dt);
            if (s.weight_ == s.targetWeight_) s.fadeRate_ = 0;
            // A faded-out state is halted before its time moves, so it fires no events in this
            // step.
            if (s.weight_ == 0 && s.targetWeight_ == 0) {
                halt(s);
                continue;
            }
        }
        const double from = s.playTime_;
        const double to = std::max(0.0, from + static_cast<double>(dt) * s.speed);
        // Read before it is cleared below: only the first step after a start or a setTime asks for
        // events at its starting time.
        const bool includeStart = s.fresh_;
        // Stored before the events fire, so that a handler restarting or seeking this clip is not
        // overwritten.
        s.playTime_ = to;
        s.fresh_ = false;
        const bool ends = s.wrapMode == WrapMode::Once && (!s.clip || to >= s.clip->length);
        if (s.clip) s.clip->fireEvents(*gameObject(), from, to, s.wrapMode, includeStart);
        // A handler may have destroyed the player, so the handle is checked before any member is
        // read.
        if (!ObjectTable::get(self) || i >= states_.size()) return;
        // An ending clip is halted only if handlers left its time alone. At length 2, a step from
        // 1.9 to 2.1 ends it, but a handler that plays it again resets the time to 0 and the new
        // run continues.
        if (ends && states_[i]->enabled_ && states_[i]->playTime_ == to) halt(*states_[i]);
    }
}

void ClipPlayer::onEnable() {
    if (playAutomatically && clip) play();
}

void ClipPlayer::onDisable() { stop(); }

REGISTER_CLASS_AS(ClipPlayer, Component, "ClipPlayer") {
    using P = ClipPlayer;
    field("clip", &P::clip);
    field("clips", &P::clips);
    field("playAutomatically", &P::playAutomatically);
    field("wrapMode", &P::wrapMode);
    readOnly("isPlaying", static_cast<bool (P::*)() const>(&P::isPlaying));
    readOnly("defaultClip", &P::defaultClipName);
    op("play", static_cast<bool (P::*)()>(&P::play));
    op("play", static_cast<bool (P::*)(const std::string&)>(&P::play));
    op("crossFade", static_cast<void (P::*)(const std::string&)>(&P::crossFade));
    op("crossFade", static_cast<void (P::*)(const std::string&, float)>(&P::crossFade));
    op("stop", static_cast<void (P::*)()>(&P::stop));
    op("stop", static_cast<void (P::*)(const std::string&)>(&P::stop));
    op("isPlaying", static_cast<bool (P::*)(const std::string&) const>(&P::isPlaying));
    op("setSpeed", &P::setSpeed);
    op("speedOf", &P::speedOf);
    op("setWrapMode", &P::setWrapMode);
    op("timeOf", &P::timeOf);
    op("setTimeOf", &P::setTimeOf);
}

}  // namespace engine
