// The on-screen virtual joystick. Its object is the knob: dragging it away from its home
// position drives two named axes ("Horizontal"/"Vertical" for the movement stick, "h1"/"v1"
// for the look stick), each axis at full deflection `movementRange` canvas units from home
// (the knob moves within a square, so the two axes stay independent). The axes keep their
// values while the joystick is hidden; only a drag, setStick() or reset() changes them, so a
// stick held from the console stays held until the game resets it.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Joystick : public Component, public PointerHandler {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    float movementRange = 100;
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void awake() override;

    // Returns the knob to its home position and both axes to 0.
    void reset();
    // Puts the stick at a deflection (each component clamped to -1..1).
    void setStick(Vector2 deflection);
    // A finger on the knob: moves by pointer deltas, springs back when released.
    void drag(Vector2 pointerDelta);
    void endDrag() { reset(); }

    // A finger on the knob, as the UI delivers it: drags move the stick, lifting it recentres.
    [[nodiscard]] unsigned handledPointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrags; }
    void onDrag(const PointerEventData& e) override { drag(e.delta); }
    void onEndDrag(const PointerEventData&) override { endDrag(); }
    void onPointerUp(const PointerEventData&) override { endDrag(); }

    [[nodiscard]] Vector2 deflection() const { return deflection_; }

private:
    void writeAxes();

    Vector3 home_;
    Vector2 deflection_;
    Vector2 dragOffset_;  // where the finger is, unclamped, relative to home
    bool homeKnown_ = false;
};

template <>
struct EnumNames<Joystick::AxisOption> {
    static std::vector<std::string> names() { return {"Both", "OnlyHorizontal", "OnlyVertical"}; }
};

}  // namespace engine
