// Which on-screen buttons keyboard keys press, and which keys a gamepad's buttons stand for,
// read from content/input.json:
//   {"keys": [{"key": "Return", "press": ["ObjectiveOkButton", "PlayButton"]}, ...],
//    "gamepad": {"a": "Return", "b": "Escape", ...}}
// A key presses one shown object of its list, the way a finger would (down when the key goes
// down, up and click when it comes up), so a binding works for any button whatever handles it.
// Which one: the one drawn on top, by the sorting order of its canvas, so a dialog popped up
// over another on a canvas of its own takes the key first (Escape closes the pop-up before it
// resumes the game under it); on one canvas, the first of the list. Game code keeps reading
// the keys themselves.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

class GameObject;

class KeyBindings {
public:
    // Replaces the bindings with the file's; false with `error` naming what is wrong.
    bool load(const std::filesystem::path& file, std::string& error);

    [[nodiscard]] const std::vector<std::string>* buttonsFor(KeyCode key) const;
    // The shown object the key presses now (see above), or null.
    [[nodiscard]] GameObject* target(KeyCode key) const;
    // The key a gamepad button ("a", "b", "x", "y", "start", "back", "leftshoulder", ...) stands for.
    [[nodiscard]] std::optional<KeyCode> gamepadKey(const std::string& button) const;

private:
    std::map<KeyCode, std::vector<std::string>> keys_;
    std::map<std::string, KeyCode> gamepad_;
};

}  // namespace engine
