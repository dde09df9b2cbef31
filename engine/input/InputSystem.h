// The input state of one runtime: keys, engine buttons and named axes. Held states change
// whenever a backend (or the console) reports them; the went-down / went-up edges are latched
// at the start of each frame, so they hold for exactly the one frame after the change.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/scene/System.h"

namespace engine {

class InputSystem final : public System {
public:
    InputSystem();

    // Latch before anything else in the frame reads input.
    [[nodiscard]] int order() const override { return -100; }
    void beginFrame() override;

    struct Switch {
        bool held = false;
        bool down = false;  // this frame
        bool up = false;    // this frame
        bool pressedSinceLatch = false;
        bool releasedSinceLatch = false;
    };
    struct Axis {
        float value = 0;
        bool stick = false;  // a joystick axis: held within [-1, 1]
    };

    [[nodiscard]] const Switch& key(KeyCode k) const { return keys_[static_cast<size_t>(k)]; }
    void setKey(KeyCode k, bool held);
    [[nodiscard]] const Switch* button(std::string_view name) const;
    bool setButton(std::string_view name, bool held);
    [[nodiscard]] const Axis* axis(std::string_view name) const;
    // False for an unknown name and for a value that is not finite (logged once an axis).
    bool setAxis(std::string_view name, float value);
    void defineAxis(const std::string& name, bool stick);

    // Reports a name game code asked for that the catalogue does not know, once per name.
    void reportUnknown(std::string_view kind, std::string_view name);

private:
    void reportRefused(std::string_view axis, float value);
    static void press(Switch& s, bool held);
    static void latch(Switch& s);

    std::array<Switch, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::map<std::string, Switch, std::less<>> buttons_;
    std::map<std::string, Axis, std::less<>> axes_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
