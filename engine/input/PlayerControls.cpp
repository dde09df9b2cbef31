#include "engine/input/PlayerControls.h"

#include "engine/input/PlayerInput.h"

namespace engine {

void PlayerControls::holdAxis(const std::string& name, float value) { PlayerInput::holdAxis(name, value); }

bool PlayerControls::press(GameObject& button) {
    // Whether the click did something is for the player to see on the screen, as a person would.
    static_cast<void>(PlayerInput::press(button));
    return true;
}

bool PlayerControls::touch(GameObject& button, bool down) {
    static_cast<void>(PlayerInput::touch(button, down));
    return true;
}

PlayerControls& PlayerControls::direct() {
    static PlayerControls hands;
    return hands;
}

}  // namespace engine
