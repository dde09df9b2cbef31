// PlayerInput: everything a player does, as one stream: holding a stick axis, a key or an
// engine button, and pressing a UI button. Backends, the mission bot and the console's input
// commands all come through here, so whatever drives the game can be recorded and played back
// frame for frame. Game code never calls it: it reads Input and hears button clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The moments of a pointer (a finger or the mouse) on a UI object, in the order they come.
enum class PointerPhase { Down, Up, Click, BeginDrag, Drag, EndDrag };

struct InputEvent {
    enum class Kind { Axis, Key, Button, Press, Drag, Touch, Pointer };
    Kind kind = Kind::Axis;
    std::string name;  // axis, key or button name; for a press, drag or pointer the object's path
    float value = 0;   // axis value; a drag's x movement; a pointer's x (position, or movement)
    float value2 = 0;  // a drag's y movement; a pointer's y
    bool held = false; // key, button, or a touch coming down (false: lifted)
    PointerPhase phase = PointerPhase::Down;  // a pointer's
};

class PlayerInput {
public:
    // Each returns false for a name the input catalogue does not know, and holdAxis for a value
    // that is not finite (nothing is recorded).
    static bool holdAxis(std::string_view name, float value);
    static bool holdKey(std::string_view name, bool held);
    static bool holdButton(std::string_view name, bool held);

    enum class PressResult { Pressed, NotPressable, Hidden, NotInteractable, Disabled, Ignored };
    // A click on a UI button or toggle as a player makes it: only a shown, enabled,
    // interactable one takes it (NotPressable: the object has neither). A click that lands is
    // recorded with the object's path.
    static PressResult press(GameObject& target);
    // A finger's tap: on a button that acts while held (onDown, onUp) the finger comes down and
    // lifts before the click, as on a screen; elsewhere the same as press(). Each part that
    // lands is recorded as press() and touch() record it.
    static PressResult tap(GameObject& target);
    // Whether a press (or, without toggles, a touch) would be taken, as press() checks it,
    // without pressing: Pressed when it would.
    [[nodiscard]] static PressResult pressable(GameObject& target, bool togglesToo = true);
    // A finger coming down on a UI button (`down`) or lifted from it, for buttons that act
    // while held; the same checks as a press. Recorded when it lands.
    static PressResult touch(GameObject& target, bool down);
    // One pointer drag by `delta` screen units begun and ended on `target`; false when it is
    // hidden or nothing on it or its parents takes drags.
    static bool drag(GameObject& target, float dx, float dy);
    // One moment of a pointer on the UI object under it (the window's mouse and fingers), as
    // UIEvents delivers it: to the nearest object from `target` up that handles it. `at` is the
    // pointer's position in screen pixels, for a Drag step its movement in canvas units (y up).
    // False, and nothing recorded, when nothing there takes that moment. A click on a button
    // or toggle is a press (above), not a pointer Click.
    static bool pointer(GameObject& target, PointerPhase phase, Vector2 at);
    // The object whose own flag hides `go` (itself or the nearest hidden parent), or null.
    [[nodiscard]] static GameObject* hiddenBy(GameObject* go);

    // Hears every input that took effect, in order (one listener: a session recorder).
    using Listener = std::function<void(const InputEvent&)>;
    static void setListener(Listener listener);
    static void clearListener();
};

}  // namespace engine
