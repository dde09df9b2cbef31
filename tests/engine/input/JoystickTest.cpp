/*
 * Checks that an on-screen stick turns its deflection into two named Input axes and into an offset
 * of its own object from a home position. Deflection reaches the stick directly through setStick,
 * as finger movement through drag, or from UIEvents on a child object. The axes are read back
 * through static Input calls, so the tests see what game code would see. Full deflection is 1 and
 * moves the object 100 units.
 */
#include "engine/input/Joystick.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIEvents.h"

using namespace engine;

namespace {
// The home position and axis names are set before the object is woken, because the stick must
// return to that position and drive those axes. Names left null keep the component's defaults,
// which the tests read as Horizontal and Vertical.
Joystick* makeStick(Runtime& rt, const char* name, Vector3 home, const char* h = nullptr, const char* v = nullptr) {
    GameObject* go = rt.scene().createObject(name, nullptr, true);
    go->transform()->setLocalPosition(home);
    auto* j = go->addComponent<Joystick>();
    if (h) j->horizontalAxisName = h;
    if (v) j->verticalAxisName = v;
    rt.scene().wake(go);
    return j;
}
}  // namespace

TEST(Joystick, ResetReturnsTheStickToItsCentre) {
    Runtime rt;
    Joystick* move = makeStick(rt, "move", {120, 80, 0});
    Joystick* look = makeStick(rt, "look", {900, 80, 0}, "h1", "v1");
    rt.frame();
    move->setStick({0.5f, -1});
    look->setStick({-0.25f, 0.75f});
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::getAxis("Vertical"), -1.0f);
    // Deflection times 100 is added to home: 120 + 0.5 * 100 = 170 and 80 - 1 * 100 = -20.
    EXPECT_EQ(move->transform()->localPosition(), Vector3(170, -20, 0));
    EXPECT_EQ(Input::getAxis("h1"), -0.25f);

    move->reset();
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(move->transform()->localPosition(), Vector3(120, 80, 0));
    EXPECT_EQ(Input::getAxis("v1"), 0.75f);  // the other stick is untouched
}

TEST(Joystick, ResetAlsoCentresAnAxisHeldFromOutside) {
    Runtime rt;
    Joystick* move = makeStick(rt, "move", {});
    Input::setAxis("Vertical", 1);
    move->gameObject()->setActive(false);
    rt.frames(2);
    EXPECT_EQ(Input::getAxis("Vertical"), 1.0f);  // hiding the stick does not let go of it
    // The value was written straight to Input, so the stick itself was never deflected. Reset must
    // still write zero, and must do so while the object is inactive.
    move->reset();
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
}

TEST(Joystick, DragFollowsTheFingerWithinTheRangeAndSpringsBack) {
    Runtime rt;
    Joystick* move = makeStick(rt, "move", {10, 10, 0});
    move->drag({30, 0});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.3f);
    move->drag({0, 400});  // far past the rim: that axis stops at full deflection
    EXPECT_FLOAT_EQ(move->deflection().x, 0.3f);
    EXPECT_EQ(move->deflection().y, 1.0f);
    EXPECT_EQ(move->transform()->localPosition(), Vector3(40, 110, 0));
    // The stick keeps the unclamped sum of the movements: 30 - 30 = 0 and 400 - 400 = 0. Had it
    // kept the clamped 100, this drag would give 100 - 400 = -300, full deflection the other way.
    move->drag({-30, -400});  // the finger back over home
    EXPECT_NEAR(Input::getAxis("Vertical"), 0.0f, 1e-6f);
    move->drag({0, 50});
    move->endDrag();
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(move->transform()->localPosition(), Vector3(10, 10, 0));
}

TEST(Joystick, SingleAxisSticksAndOwnAxisNames) {
    Runtime rt;
    Joystick* steer = makeStick(rt, "steer", {}, "Steer", "Unused");
    steer->axesToUse = Joystick::AxisOption::OnlyHorizontal;
    // The axis exists as soon as the stick has woken, before a frame has run or a value been set.
    EXPECT_TRUE(Input::hasAxis("Steer"));
    steer->setStick({-0.5f, 1});
    EXPECT_EQ(Input::getAxis("Steer"), -0.5f);
    EXPECT_EQ(Input::getAxis("Unused"), 0.0f);
    // Only x moves, by -0.5 * 100; the vertical deflection of 1 is dropped for the object as well
    // as for the axis.
    EXPECT_EQ(steer->transform()->localPosition(), Vector3(-50, 0, 0));
}

TEST(Joystick, PointerDragsFromTheUIMoveTheStick) {
    Runtime rt;
    Joystick* look = makeStick(rt, "look", {}, "h1", "v1");
    GameObject* knobImage = rt.scene().createObject("knob", look->transform());
    rt.frame();
    ASSERT_TRUE(UIEvents::beginDrag(knobImage));  // reaches the joystick on the parent
    UIEvents::drag(knobImage, {-25, 50});
    EXPECT_EQ(Input::getAxis("h1"), -0.25f);
    EXPECT_EQ(Input::getAxis("v1"), 0.5f);
    UIEvents::endDrag(knobImage);
    EXPECT_EQ(Input::getAxis("h1"), 0.0f);
    EXPECT_EQ(Input::getAxis("v1"), 0.0f);
}
