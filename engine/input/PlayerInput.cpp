/*
 * Turns a player's actions into calls on Input or on UI objects and reports them to a single
 * listener. Axis, key, button and drag calls act first and are reported only once accepted. Press,
 * touch and pointer calls are reported after their checks but before delivery, so the listener can
 * hear an event whose handler then returns false. A tap is made of touch and press calls, and so
 * is reported as those parts.
 */
#include "engine/input/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"

namespace engine {
namespace {
// A function-local static is built on first use, so a listener can be set even while other files'
// globals are still being initialised.
PlayerInput::Listener& listener() {
    static PlayerInput::Listener l;
    return l;
}

void tell(InputEvent e) {
    // Calling an empty std::function throws, and the listener is empty until one is set and again
    // after clearListener.
    if (listener()) listener()(e);
}
}  // namespace

bool PlayerInput::holdAxis(std::string_view name, float value) {
    if (!Input::setAxis(name, value)) return false;
    tell({InputEvent::Kind::Axis, std::string(name), value, 0, false});
    return true;
}

bool PlayerInput::holdKey(std::string_view name, bool held) {
    if (!Input::setKey(name, held)) return false;
    tell({InputEvent::Kind::Key, std::string(name), 0, 0, held});
    return true;
}

bool PlayerInput::holdButton(std::string_view name, bool held) {
    if (!Input::setButton(name, held)) return false;
    tell({InputEvent::Kind::Button, std::string(name), 0, 0, held});
    return true;
}

GameObject* PlayerInput::hiddenBy(GameObject* go) {
    GameObject* hidden = nullptr;
    // The walk runs on to the root and each hidden object replaces the one before. With a button
    // and its grandparent both switched off, the grandparent is returned.
    for (Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) hidden = t->gameObject();
    return hidden;
}

PlayerInput::PressResult PlayerInput::pressable(GameObject& target, bool togglesToo) {
    auto* button = target.getComponent<Button>();
    // A Button takes precedence over a Toggle on the same object, so past the next check exactly
    // one of the two pointers is set.
    auto* toggle = button || !togglesToo ? nullptr : target.getComponent<Toggle>();
    if (!button && !toggle) return PressResult::NotPressable;
    // The order of the checks decides the reason given: a hidden button that is also not
    // interactable reports Hidden.
    if (!target.activeInHierarchy()) return PressResult::Hidden;
    if (button ? !button->interactable : !toggle->interactable) return PressResult::NotInteractable;
    if (button ? !button->enabled() : !toggle->enabled()) return PressResult::Disabled;
    return PressResult::Pressed;
}

PlayerInput::PressResult PlayerInput::press(GameObject& target) {
    if (PressResult r = pressable(target, true); r != PressResult::Pressed) return r;
    auto* button = target.getComponent<Button>();
    // Recorded before the click runs: the click may load a scene or hide the button.
    tell({InputEvent::Kind::Press, target.path(), 0, 0, false});
    return (button ? button->click() : target.getComponent<Toggle>()->click()) ? PressResult::Pressed
                                                                                 : PressResult::Ignored;
}

PlayerInput::PressResult PlayerInput::tap(GameObject& target) {
    auto* button = target.getComponent<Button>();
    if (!button || (button->onDown.empty() && button->onUp.empty())) return press(target);
    if (PressResult r = pressable(target, false); r != PressResult::Pressed) return r;
    // The handlers run by touch may destroy the target, so from here it is looked up by handle
    // before each use instead of through the reference.
    const ObjectHandle handle = target.handle();
    auto live = [&] { return dynamic_cast<GameObject*>(ObjectTable::get(handle)); };
    PressResult down = touch(target, true);
    if (GameObject* go = live()) touch(*go, false);
    // The press may have hidden the button or made it rest (the cut button): the click then
    // falls on nothing, as it would under a finger, and the tap was still taken.
    GameObject* go = live();
    if (go && pressable(*go, false) == PressResult::Pressed) return press(*go);
    // If onDown makes the button non-interactable, the lift can still land through the held case
    // in touch, pressable then refuses the click, and the caller gets the result of the down,
    // Pressed.
    return down;
}

PlayerInput::PressResult PlayerInput::touch(GameObject& target, bool down) {
    PressResult r = pressable(target, false);
    // Without toggles, pressable answers NotPressable when there is no Button, so the pointer is
    // non-null wherever it is used below.
    auto* button = target.getComponent<Button>();
    // A finger already on a button lifts off it even when its press made it non-interactable.
    if (r == PressResult::NotInteractable && !down && button->isHeld()) r = PressResult::Pressed;
    if (r != PressResult::Pressed) return r;
    tell({InputEvent::Kind::Touch, target.path(), 0, 0, down});
    return (down ? button->pointerDown() : button->pointerUp()) ? PressResult::Pressed : PressResult::Ignored;
}

bool PlayerInput::drag(GameObject& target, float dx, float dy) {
    if (!target.activeInHierarchy()) return false;
    // Taken before the drag, since a handler may destroy the target and the event is told only
    // afterwards.
    std::string path = target.path();
    if (!UIEvents::dragBy(&target, {dx, dy})) return false;
    tell({InputEvent::Kind::Drag, path, dx, dy, false});
    return true;
}

bool PlayerInput::pointer(GameObject& target, PointerPhase phase, Vector2 at) {
    // Indexed by the phase's number, so the order must match PointerPhase: Drag is 4 and picks
    // kDrag.
    static constexpr unsigned kinds[] = {kPointerDown, kPointerUp, kPointerClick, kBeginDrag, kDrag, kEndDrag};
    if (!UIEvents::handlerFor(&target, kinds[static_cast<int>(phase)])) return false;
    // Recorded before it is delivered: a handler may load a scene or destroy the target.
    InputEvent e{InputEvent::Kind::Pointer, target.path(), at.x, at.y, false};
    e.phase = phase;
    tell(e);
    switch (phase) {
        case PointerPhase::Down: return UIEvents::pointerDown(&target, at);
        case PointerPhase::Up: return UIEvents::pointerUp(&target, at);
        case PointerPhase::Click: return UIEvents::click(&target, at);
        case PointerPhase::BeginDrag: return UIEvents::beginDrag(&target, at);
        case PointerPhase::Drag: return UIEvents::drag(&target, at);
        case PointerPhase::EndDrag: return UIEvents::endDrag(&target, at);
    }
    return false;
}

void PlayerInput::setListener(Listener l) { listener() = std::move(l); }
void PlayerInput::clearListener() { listener() = nullptr; }

}  // namespace engine
