// What game code asks of the player's input: keyboard keys, engine buttons ("Jump") and
// named axes ("Mouse ScrollWheel", and the virtual joystick's "Horizontal", "Vertical",
// "h1", "v1"). "Down" and "Up" mean the key or button changed in the frame before this one
// and read true for exactly this frame. The set* calls are how a backend, a test or the
// console's `key`, `button` and `axis` commands feed the state; they return false for a name
// the catalogue does not know, so the caller can report it.
#pragma once

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    [[nodiscard]] static bool getKey(KeyCode key);
    [[nodiscard]] static bool getKeyDown(KeyCode key);
    [[nodiscard]] static bool getKeyUp(KeyCode key);
    // By name ("E", "0", "LeftShift"); an unknown name reads false and is logged once.
    [[nodiscard]] static bool getKey(std::string_view name);
    [[nodiscard]] static bool getKeyDown(std::string_view name);
    [[nodiscard]] static bool getKeyUp(std::string_view name);

    [[nodiscard]] static bool getButton(std::string_view name);
    [[nodiscard]] static bool getButtonDown(std::string_view name);
    [[nodiscard]] static bool getButtonUp(std::string_view name);

    // The value held on the axis; 0 for an unknown name (logged once).
    [[nodiscard]] static float getAxis(std::string_view name);

    static void setKey(KeyCode key, bool held);
    static bool setKey(std::string_view name, bool held);
    static bool setButton(std::string_view name, bool held);
    // Joystick axes are held within [-1, 1]; other axes take the value as given. A value that is
    // not finite is refused (false, logged once an axis), and the axis keeps what it held.
    static bool setAxis(std::string_view name, float value);
    [[nodiscard]] static bool hasAxis(std::string_view name);
    [[nodiscard]] static bool hasButton(std::string_view name);
    // Adds an axis to the catalogue (a joystick configured with its own axis names).
    static void defineAxis(const std::string& name, bool stick);
};

}  // namespace engine
