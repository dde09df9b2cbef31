// PlayerInput: everything a player does, as one stream: holding a stick axis, a key or an
// engine button, and pressing a UI button. Backends, the mission bot and the console's input
// commands all come through here, so whatever drives the game can be recorded and played back
// frame for frame. Game code never calls it: it reads Input and hears button clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

struct InputEvent {
    enum class Kind { Axis, Key, Button, Press, Drag, Touch };
    Kind kind = Kind::Axis;
    std::string name;  // axis, key or button name; for a press or drag the object's path
    float value = 0;   // axis value; a drag's x movement
    float value2 = 0;  // a drag's y movement
    bool held = false; // key, button, or a touch coming down (false: lifted)
};

class PlayerInput {
public:
    // Each returns false for a name the input catalogue does not know (nothing is recorded).
    static bool holdAxis(std::string_view name, float value);
    static bool holdKey(std::string_view name, bool held);
    static bool holdButton(std::string_view name, bool held);

    enum class PressResult { Pressed, NotPressable, Hidden, NotInteractable, Disabled, Ignored };
    // A click on a UI button or toggle as a player makes it: only a shown, enabled,
    // interactable one takes it (NotPressable: the object has neither). A click that lands is
    // recorded with the object's path.
    static PressResult press(GameObject& target);
    // A finger coming down on a UI button (`down`) or lifted from it, for buttons that act
    // while held; the same checks as a press. Recorded when it lands.
    static PressResult touch(GameObject& target, bool down);
    // One pointer drag by `delta` screen units begun and ended on `target`; false when it is
    // hidden or nothing on it or its parents takes drags.
    static bool drag(GameObject& target, float dx, float dy);
    // The object whose own flag hides `go` (itself or the nearest hidden parent), or null.
    [[nodiscard]] static GameObject* hiddenBy(GameObject* go);

    // Hears every input that took effect, in order (one listener: a session recorder).
    using Listener = std::function<void(const InputEvent&)>;
    static void setListener(Listener listener);
    static void clearListener();
};

}  // namespace engine
