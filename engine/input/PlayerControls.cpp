#include "engine/input/PlayerControls.h"

#include "engine/input/PlayerInput.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiReach.h"

namespace engine {

void PlayerControls::holdAxis(const std::string& name, float value) { PlayerInput::holdAxis(name, value); }

bool PlayerControls::press(GameObject& button) {
    // A finger lands where the screen shows the button, or nowhere.
    if (!UiReach::onScreen(button, kPointerClick).reached()) return false;
    // Whether the click did something is for the player to see on the screen, as a person would.
    static_cast<void>(PlayerInput::tap(button));
    return true;
}

bool PlayerControls::touch(GameObject& button, bool down) {
    // A finger comes down only where the screen shows the button; one already on it lifts.
    if (down && !UiReach::onScreen(button, kPointerDown).reached()) return false;
    static_cast<void>(PlayerInput::touch(button, down));
    return true;
}

PlayerControls& PlayerControls::direct() {
    static PlayerControls hands;
    return hands;
}

}  // namespace engine
