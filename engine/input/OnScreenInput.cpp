#include "engine/input/OnScreenInput.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

REGISTER_CLASS(OnScreenInput, Component) {
    field("key", &OnScreenInput::key);
    field("button", &OnScreenInput::button);
    readOnly("held", &OnScreenInput::isHeld);
    op("Hold", &OnScreenInput::Hold);
}

void OnScreenInput::awake() {
    valid_ = true;
    if (key.empty() && button.empty()) {
        Log::error(displayName() + ": neither key nor button is set, so it holds nothing");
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
}

void OnScreenInput::onDisable() {
    if (held_) Hold(false);
}

void OnScreenInput::Hold(bool held) {
    if (!valid_ || held == held_) return;
    held_ = held;
    if (!key.empty()) Input::setKey(key, held);
    if (!button.empty()) Input::setButton(button, held);
}

}  // namespace engine
