/*
 * Tracks a source's main clip by game time and reports starts and stops to AudioLog. Nothing is
 * updated per frame: isPlaying and time are worked out on demand from startTime_, pausedAt_ and
 * the clock. One-shots are recorded without touching that state.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
double now() { return Runtime::current().clock().time; }
}  // namespace

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::warning(std::string("Can't ") + what + " on the disabled audio source " + displayName());
    return false;
}

// A muted source still records its plays, at volume zero, so they count in the log.
void AudioSource::record(const AudioClip& c, bool oneShot, float vol) {
    AudioPlay p;
    p.clip = c.name;
    p.source = handle();
    p.sourcePath = gameObject()->path();
    p.oneShot = oneShot;
    p.volume = mute ? 0.0f : vol;
    p.frame = Runtime::current().clock().frameCount;
    AudioLog::record(p);
}

// Calling this while the clip plays restarts it from the beginning and records another play, with
// no stop reported in between.
void AudioSource::play() {
    if (!clip || !canPlay("play")) return;
    playing_ = true;
    paused_ = false;
    startTime_ = now();
    record(*clip, false, volume);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("playOneShot was called with no clip on " + displayName());
        return;
    }
    if (!canPlay("play a one-shot")) return;
    record(*oneShot, true, volume * volumeScale);
}

// playing_ stays set after a clip runs out, so stopping then still notifies the backend. A source
// that has played only one-shots reports nothing.
void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    AudioLog::stopped(handle());
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = now();
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the start on by the length of the pause. Started at 10, paused at 12 and resumed at
    // 15, it becomes 13, so elapsed() is still 2.
    startTime_ += now() - pausedAt_;
}

// Pitch counts by size, not sign: a 4 s clip at pitch -2 lasts 2 s. Zero pitch gives zero, so a
// source that doesn't loop reports not playing at once.
double AudioSource::duration() const {
    if (!clip || pitch == 0.0f) return 0.0;
    return clip->length / std::fabs(pitch);
}

double AudioSource::elapsed() const { return (paused_ ? pausedAt_ : now()) - startTime_; }

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    return loop || elapsed() < duration();
}

float AudioSource::time() const {
    if (!playing_ || !clip) return 0.0f;
    double t = elapsed() * std::fabs(pitch);
    // Three seconds into a 4 s clip at pitch 2, t is 6: a loop wraps to 2, otherwise it holds at
    // 4. The length test avoids fmod by zero.
    if (loop && clip->length > 0) t = std::fmod(t, static_cast<double>(clip->length));
    else if (t > clip->length) t = clip->length;
    return static_cast<float>(t);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// Stopping drops the position, so enabling the source again starts the clip afresh, and only with
// playOnAwake set.
void AudioSource::onDisable() { stop(); }

REGISTER_CLASS_AS(AudioSource, Component, "AudioSource") {
    field("clip", &AudioSource::clip);
    field("loop", &AudioSource::loop);
    field("playOnAwake", &AudioSource::playOnAwake);
    field("mute", &AudioSource::mute);
    field("volume", &AudioSource::volume);
    field("pitch", &AudioSource::pitch);
    field("spatialBlend", &AudioSource::spatialBlend);
    field("minDistance", &AudioSource::minDistance);
    field("maxDistance", &AudioSource::maxDistance);
    field("rolloffMode", &AudioSource::rolloffMode);
    field("music", &AudioSource::music);
    readOnly("isPlaying", &AudioSource::isPlaying);
    readOnly("time", &AudioSource::time);
    op("play", &AudioSource::play);
    op("stop", &AudioSource::stop);
    op("pause", &AudioSource::pause);
    op("unPause", &AudioSource::unPause);
    op("playOneShot", static_cast<void (AudioSource::*)(const std::shared_ptr<AudioClip>&, float)>(&AudioSource::playOneShot));
}

}  // namespace engine
