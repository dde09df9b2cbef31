// AxisHold: an on-screen button that holds a stick axis while a finger is on it, for screens
// that steer with buttons (turn left, turn right, forward, back) instead of a stick. Its
// button binds `Press` to the finger coming down and `Release` to it lifting.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class AxisHold : public Component {
public:
    std::string axisName = "Horizontal";
    float value = 1;

    void awake() override;
    void onDisable() override;

    // Holds the axis at `value`.
    void press();
    // Lets the axis go back to 0, if this button still holds it.
    void release();

    [[nodiscard]] bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace engine
