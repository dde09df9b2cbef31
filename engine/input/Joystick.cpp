/*
 * Turns pointer movement into a clamped deflection and derives both the knob's position and the
 * axis values from it. drag() and reset() both end in setStick(), the one place where deflection_
 * changes, so knob and axes stay in step.
 */
#include "engine/input/Joystick.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace engine {

REGISTER_CLASS(Joystick, Component) {
    field("movementRange", &Joystick::movementRange);
    field("axesToUse", &Joystick::axesToUse);
    field("horizontalAxisName", &Joystick::horizontalAxisName);
    field("verticalAxisName", &Joystick::verticalAxisName);
    readOnly("deflection", &Joystick::deflection);
    op("Reset", &Joystick::reset);
    op("SetStick", &Joystick::setStick);
}

void Joystick::awake() {
    // A second awake, or a setStick() before the first, must not take a displaced knob position as
    // home.
    if (!homeKnown_) home_ = transform()->localPosition();
    homeKnown_ = true;
    Input::defineAxis(horizontalAxisName, true);
    Input::defineAxis(verticalAxisName, true);
}

void Joystick::reset() {
    dragOffset_ = {0, 0};
    setStick({0, 0});
}

void Joystick::setStick(Vector2 d) {
    if (axesToUse == AxisOption::OnlyVertical) d.x = 0;
    if (axesToUse == AxisOption::OnlyHorizontal) d.y = 0;
    d.x = std::clamp(d.x, -1.0f, 1.0f);
    d.y = std::clamp(d.y, -1.0f, 1.0f);
    deflection_ = d;
    // Before the first awake the home is wherever the object stands now.
    if (!homeKnown_) {
        home_ = transform()->localPosition();
        homeKnown_ = true;
    }
    transform()->setLocalPosition(home_ + Vector3(d.x, d.y, 0) * movementRange);
    writeAxes();
}

// The sum stays unclamped so the knob waits for the finger to return. With a range of 100, a drag
// of 150 gives 1; moving back 30 leaves 120, still 1; another 40 back gives 0.8.
void Joystick::drag(Vector2 pointerDelta) {
    if (movementRange <= 0) return;
    dragOffset_ = dragOffset_ + pointerDelta;
    setStick(dragOffset_ * (1 / movementRange));
}

void Joystick::writeAxes() {
    // The axis this stick does not use is left unwritten, so its value is not forced to 0.
    if (axesToUse != AxisOption::OnlyVertical) Input::setAxis(horizontalAxisName, deflection_.x);
    if (axesToUse != AxisOption::OnlyHorizontal) Input::setAxis(verticalAxisName, deflection_.y);
}

}  // namespace engine
