// Plays a recorded session back headless: a host made as the recording says (seed, platform,
// frame time, the preferences it started from, in a data folder of the caller's choosing),
// launched at the boot scene, fed each input before the frame it arrived before, and run to
// the recorded end. The final digest then tells whether the game did the same again.
#pragma once

#include <filesystem>
#include <string>

#include "engine/session/SessionRecording.h"

namespace engine {

class SessionPlayer {
public:
    struct Result {
        bool ok = false;
        std::string error;      // why the replay could not run
        std::string state;      // the digest at the end
        int64_t frames = 0;
        int unappliedInputs = 0;  // presses whose button was not there or not pressable
    };
    static Result play(const SessionRecording& recording, const std::filesystem::path& dataDir,
                       const std::filesystem::path& contentDir);
};

}  // namespace engine
