#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"  // TD_CONCAT, used by REGISTER_SYSTEM

namespace engine {

REGISTER_SYSTEM(InputSystem);

InputSystem::InputSystem() {
    for (const char* b : {"Jump", "Fire1", "Fire2", "Fire3", "Submit", "Cancel"}) buttons_[b];
    // Gestures of a touch screen, pressed and let go as one tap (a developer's way to the log).
    buttons_["ThreeFingerTap"];
    // The virtual joystick's sticks: movement and look.
    for (const char* a : {"Horizontal", "Vertical", "h1", "v1"}) axes_[a].stick = true;
    for (const char* a : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) axes_[a];
}

void InputSystem::press(Switch& s, bool held) {
    // A repeated report of the same state is no new edge, so key repeat cannot set down again.
    if (s.held == held) return;
    s.held = held;
    (held ? s.pressedSinceLatch : s.releasedSinceLatch) = true;
}

void InputSystem::latch(Switch& s) {
    // A key pressed and released between two latches has held false by now, yet both down and up
    // read true for the frame, so a quick tap is not lost.
    s.down = s.pressedSinceLatch;
    s.up = s.releasedSinceLatch;
    s.pressedSinceLatch = s.releasedSinceLatch = false;
}

void InputSystem::beginFrame() {
    for (Switch& k : keys_) latch(k);
    for (auto& [name, b] : buttons_) latch(b);
}

void InputSystem::setKey(KeyCode k, bool held) {
    // Count would index one past the end of keys_.
    if (k == KeyCode::None || k == KeyCode::Count) return;
    press(keys_[static_cast<size_t>(k)], held);
}

const InputSystem::Switch* InputSystem::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool InputSystem::setButton(std::string_view name, bool held) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    press(it->second, held);
    return true;
}

const InputSystem::Axis* InputSystem::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

bool InputSystem::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) return false;
    // std::clamp hands a NaN back as it came, and an axis's value is multiplied into speeds,
    // turns and positions: whoever offers one (a device, a stick dragged by a NaN, a file), the
    // axis keeps what it held.
    if (!std::isfinite(value)) {
        reportRefused(name, value);
        return false;
    }
    it->second.value = it->second.stick ? std::clamp(value, -1.0f, 1.0f) : value;
    return true;
}

void InputSystem::defineAxis(const std::string& name, bool stick) {
    // An axis that already exists keeps its value and its stick flag.
    auto [it, added] = axes_.try_emplace(name);
    if (added) it->second.stick = stick;
}

void InputSystem::reportRefused(std::string_view axis, float value) {
    if (!reported_.insert("refused:" + std::string(axis)).second) return;
    Log::error("Input axis '" + std::string(axis) + "' refused the value " + formatNumber(value) +
               ": an axis holds a finite number");
}

void InputSystem::reportUnknown(std::string_view kind, std::string_view name) {
    // The kind is part of the key, so one name missing both as a key and as a button is reported
    // once for each.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (!reported_.insert(key).second) return;
    Log::error(std::string(kind) + " '" + std::string(name) + "' is not set up");
}

}  // namespace engine
