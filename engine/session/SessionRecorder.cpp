/*
 * Copies the host's starting settings, then appends each input and frame time change to one list,
 * stamped with the current frame count. Sharing the list keeps the two in the order they happened.
 */
#include "engine/session/SessionRecorder.h"

#include "engine/platform/GameHost.h"
#include "engine/session/StateDigest.h"

namespace engine {

SessionRecorder::SessionRecorder(GameHost& host) : host_(host) {
    const GameHostOptions& o = host.options();
    recording_.seed = o.seed;
    recording_.platform = o.platform;
    recording_.frameTime = o.frameTime;
    recording_.prefs = host.prefs().values();
    lastFrameTime_ = o.frameTime;
    // The listener holds `this`, so it has to be cleared before the recorder goes away; finish()
    // or the destructor does that.
    PlayerInput::setListener([this](const InputEvent& e) {
        RecordedInput r;
        r.frame = host_.runtime().clock().frameCount;
        r.input = e;
        recording_.inputs.push_back(std::move(r));
    });
}

SessionRecorder::~SessionRecorder() {
    if (listening_) PlayerInput::clearListener();
}

void SessionRecorder::noteFrameTime(double seconds) {
    if (seconds == lastFrameTime_) return;
    lastFrameTime_ = seconds;
    RecordedInput r;
    r.frame = host_.runtime().clock().frameCount;
    r.frameTimeChange = true;
    r.frameTime = seconds;
    recording_.inputs.push_back(r);
}

const SessionRecording& SessionRecorder::finish() {
    if (listening_) PlayerInput::clearListener();
    // Keeps the destructor from clearing a listener that a later recorder may have set.
    listening_ = false;
    recording_.endFrame = host_.runtime().clock().frameCount;
    recording_.state = StateDigest::of(host_);
    return recording_;
}

}  // namespace engine
