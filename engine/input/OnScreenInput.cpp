/*
 * Checks a control's names against the input catalogue once, in awake, then turns each change of
 * hold state into calls on Input for every name that is set. One bad name switches off the whole
 * control, because Hold does nothing while valid_ is false.
 */
#include "engine/input/OnScreenInput.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

REGISTER_CLASS(OnScreenInput, Component) {
    field("key", &OnScreenInput::key);
    field("button", &OnScreenInput::button);
    field("axis", &OnScreenInput::axis);
    field("value", &OnScreenInput::value);
    readOnly("held", &OnScreenInput::isHeld);
    op("Hold", &OnScreenInput::Hold);
}

void OnScreenInput::awake() {
    valid_ = true;
    if (key.empty() && button.empty() && axis.empty()) {
        Log::error(displayName() + ": none of key, button and axis is set, so it holds nothing");
        valid_ = false;
    }
    if (!key.empty() && !keyFromName(key)) {
        Log::error(displayName() + ": key \"" + key + "\" is not a key name");
        valid_ = false;
    }
    if (!button.empty() && !Input::hasButton(button)) {
        Log::error(displayName() + ": button \"" + button + "\" is not an input button");
        valid_ = false;
    }
    if (!axis.empty() && !Input::hasAxis(axis)) {
        Log::error(displayName() + ": axis \"" + axis + "\" is not an input axis");
        valid_ = false;
    }
}

void OnScreenInput::onDisable() {
    // Must go through Hold while held_ is still true, or the release would be dropped as no
    // change.
    if (held_) Hold(false);
}

void OnScreenInput::Hold(bool held) {
    if (!valid_ || held == held_) return;
    held_ = held;
    if (!key.empty()) Input::setKey(key, held);
    if (!button.empty()) Input::setButton(button, held);
    // Release writes 0, whatever the axis was at before the hold.
    if (!axis.empty()) Input::setAxis(axis, held ? value : 0.0f);
}

}  // namespace engine
