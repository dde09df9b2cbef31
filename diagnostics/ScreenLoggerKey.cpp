/*
 * Resolves the key name to a key code once at start, then flips the panel between shown and hidden
 * in a frame where that key or the gesture button goes down.
 */
#include "diagnostics/ScreenLoggerKey.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

void ScreenLoggerKey::start() {
    auto parsed = engine::keyFromName(key);
    code_ = parsed.value_or(engine::KeyCode::None);
    if (!parsed) engine::Log::error(displayName() + ": key: no key named '" + key + "'; the log cannot be opened");
    if (!panel) engine::Log::error(displayName() + ": panel is not set");
}

void ScreenLoggerKey::update() {
    if (!panel) return;
    // A name that did not parse leaves None, so the key test is skipped.
    const bool asked = (code_ != engine::KeyCode::None && engine::Input::getKeyDown(code_)) ||
                       (!gesture.empty() && engine::Input::getButtonDown(gesture));
    if (asked) panel->setActive(!panel->activeSelf());
}

REGISTER_CLASS(ScreenLoggerKey, engine::Component) {
    field("key", &ScreenLoggerKey::key);
    field("gesture", &ScreenLoggerKey::gesture);
    field("panel", &ScreenLoggerKey::panel);
}
