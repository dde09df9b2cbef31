#include "engine/input/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
PlayerInput::Listener& listener() {
    static PlayerInput::Listener l;
    return l;
}

void tell(InputEvent e) {
    if (listener()) listener()(e);
}
}  // namespace

bool PlayerInput::holdAxis(std::string_view name, float value) {
    if (!Input::setAxis(name, value)) return false;
    tell({InputEvent::Kind::Axis, std::string(name), value, false});
    return true;
}

bool PlayerInput::holdKey(std::string_view name, bool held) {
    if (!Input::setKey(name, held)) return false;
    tell({InputEvent::Kind::Key, std::string(name), 0, held});
    return true;
}

bool PlayerInput::holdButton(std::string_view name, bool held) {
    if (!Input::setButton(name, held)) return false;
    tell({InputEvent::Kind::Button, std::string(name), 0, held});
    return true;
}

GameObject* PlayerInput::hiddenBy(GameObject* go) {
    GameObject* hidden = nullptr;
    for (Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) hidden = t->gameObject();
    return hidden;
}

PlayerInput::PressResult PlayerInput::press(Button& button) {
    GameObject* go = button.gameObject();
    if (!go->activeInHierarchy()) return PressResult::Hidden;
    if (!button.interactable) return PressResult::NotInteractable;
    if (!button.enabled()) return PressResult::Disabled;
    // Recorded before the click runs: the click may load a scene or hide the button.
    std::string path = go->path();
    tell({InputEvent::Kind::Press, path, 0, false});
    return button.click() ? PressResult::Pressed : PressResult::Ignored;
}

void PlayerInput::setListener(Listener l) { listener() = std::move(l); }
void PlayerInput::clearListener() { listener() = nullptr; }

}  // namespace engine
