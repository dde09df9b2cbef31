// The audio backend and the record of every sound started. Headless runs only record; a
// window backend will also mix. Tests and the console read the record ("played CLIP"),
// which starts over when a scene is loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

namespace engine {

class AudioLog {
public:
    static void record(const AudioPlay& play);
    static void stopped(ObjectHandle source);
    [[nodiscard]] static const std::vector<AudioPlay>& plays();
    // Plays of clips with that name since the current scene started.
    [[nodiscard]] static int playedCount(const std::string& clipName);
    static void clear();

    // Null restores the recording-only (headless) behaviour.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
