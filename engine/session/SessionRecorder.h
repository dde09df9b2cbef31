// Records a session while it runs: how the host was started, then every player input with
// the frame it arrived before (the host's frame count at that moment). One recorder at a
// time listens to PlayerInput.
#pragma once

#include "engine/session/SessionRecording.h"

namespace engine {

class GameHost;

class SessionRecorder {
public:
    // Takes the host's options and its preferences as they are now; call before start().
    explicit SessionRecorder(GameHost& host);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // A frame time other than the last one recorded, from the next frame on.
    void noteFrameTime(double seconds);
    // Stops listening and stamps the end frame and the final state.
    const SessionRecording& finish();
    [[nodiscard]] const SessionRecording& recording() const { return recording_; }

private:
    GameHost& host_;
    SessionRecording recording_;
    double lastFrameTime_;
    bool listening_ = true;
};

}  // namespace engine
