// An on-screen control that holds a keyboard key, an engine input button ("Jump") or a stick
// axis at a value while a finger is on it, so what the game reads from the keyboard or a stick
// can be reached by touch too (the raft's brake, the training field's turn buttons). Its
// Button binds onDown to Hold(true) and onUp to Hold(false); hidden or disabled while held, it
// lets go, as a lifted finger would.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class OnScreenInput : public Component {
public:
    std::string key;     // a key name ("LeftShift"), or empty
    std::string button;  // an engine input button ("Jump"), or empty
    std::string axis;    // a stick axis ("h1"), or empty
    float value = 1;     // what the axis is held at

    void awake() override;
    void onDisable() override;

    void Hold(bool held);
    [[nodiscard]] bool isHeld() const { return held_; }

private:
    bool held_ = false;
    bool valid_ = false;
};

}  // namespace engine
