#include "engine/input/AxisHold.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace engine {

REGISTER_CLASS(AxisHold, Component) {
    field("axisName", &AxisHold::axisName);
    field("value", &AxisHold::value);
    readOnly("held", &AxisHold::held);
    op("Press", &AxisHold::press);
    op("Release", &AxisHold::release);
}

void AxisHold::awake() { Input::defineAxis(axisName, true); }

// A button hidden under the finger (a pause) lets go of its axis, as lifting the finger would.
void AxisHold::onDisable() { release(); }

void AxisHold::press() {
    held_ = true;
    Input::setAxis(axisName, value);
}

void AxisHold::release() {
    if (!held_) return;
    held_ = false;
    Input::setAxis(axisName, 0);
}

}  // namespace engine
