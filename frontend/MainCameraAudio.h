// Menu buttons click through the audio source on the scene's main camera, so every screen
// needs only one source for its clicks.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

class MainCameraAudio {
public:
    // Plays `clip` once on the main camera's audio source. A scene without one gets a warning
    // naming what is missing; the button goes on with the rest of its work.
    static void playOneShot(const std::shared_ptr<engine::AudioClip>& clip);
};
