// A recorded session: how the game was started (seed, platform, frame time, the preferences
// it found) and every input a player gave, stamped with the frame it arrived before. Written
// and read as a small text file, one line each:
//
//   tendays-session 1
//   seed 7
//   platform android
//   dt 0.016666668
//   pref 746f74616c5f63617368 int 1000  the store at the start: hex key, type, value (floats
//                                      and strings as hex bytes, so every value comes back exactly)
//   frame 120 axis Vertical 1
//   frame 121 key E down
//   frame 130 press UI/MainCanves/CutButton   (the rest of the line is the button's path)
//   frame 140 drag 12 -3 UI/LogPanel   a pointer drag by (12, -3) on that object
//   frame 150 touch down UI/MainCanves/CutButton   a finger on a button that acts while held
//   frame 160 pointer down 512 300 UI/Joystick/Knob   a finger or the mouse on a UI object: down,
//                                      up, click, begin, drag or end, at a screen position (a drag
//                                      step: its movement in canvas units)
//   frame 300 dt 0.02                  a frame time change from that frame on
//   end 5000                           frames the session ran
//   state 1f2e3d4c5b6a7988             the state digest at its end
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/PlayerInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

struct RecordedInput {
    int64_t frame = 0;
    bool frameTimeChange = false;  // then `frameTime` holds the new value, `input` is unused
    double frameTime = 0;
    InputEvent input;
};

struct SessionRecording {
    // What a replay takes on. A person's session in a window records a frame time every frame,
    // some 26 bytes; 64 MiB hold about ten hours of it at 60 frames a second. The frame count
    // allows some 46 hours at 60 frames a second, which a replay runs in minutes; beyond either
    // limit the file is not a session anyone played.
    static constexpr int64_t kMaxFrames = 10'000'000;
    static constexpr uintmax_t kMaxFileBytes = 64u << 20;

    uint64_t seed = 1;
    RuntimePlatform platform = RuntimePlatform::Android;
    double frameTime = 1.0 / 60.0;
    std::map<std::string, PreferenceStore::Stored> prefs;
    std::vector<RecordedInput> inputs;  // in arrival order
    int64_t endFrame = 0;
    std::string state;  // hex digest, empty while the session runs

    [[nodiscard]] std::string write() const;
    // False with `error` naming the line and what is wrong: a malformed line, a number that is
    // not finite, a frame time outside the run's range, an end past kMaxFrames or before an
    // input's frame.
    static bool read(const std::string& text, SessionRecording& out, std::string& error);

    // Written through a temporary file renamed into place.
    bool save(const std::filesystem::path& file, std::string& error) const;
    // Refuses a file over kMaxFileBytes before reading it.
    static bool load(const std::filesystem::path& file, SessionRecording& out, std::string& error);
};

}  // namespace engine
