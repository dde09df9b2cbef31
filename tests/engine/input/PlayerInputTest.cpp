/*
 * Checks the single entry point through which pointer events and presses reach objects, and the
 * stream of events a listener hears from it. A pointer call goes from the object that was hit up
 * to the nearest handler, and the event is reported only if it was delivered. The recorded name is
 * that of the hit object rather than the handler. The listener and the axes are static state, so
 * each test wraps them in a Stream.
 */
#include "engine/input/PlayerInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
// The listener captures this object, so it is removed before the vector is destroyed. The axes are
// zeroed too, because their values would otherwise carry over into later tests.
struct Stream {
    std::vector<InputEvent> heard;
    Stream() {
        PlayerInput::setListener([this](const InputEvent& e) { heard.push_back(e); });
    }
    ~Stream() {
        PlayerInput::clearListener();
        Input::setAxis("Horizontal", 0);
        Input::setAxis("Vertical", 0);
    }
};
}  // namespace

TEST(PlayerInput, APointerReachesTheNearestHandlerAndIsRecordedWithWhereItLanded) {
    Runtime rt;
    GameObject* canvas = rt.scene().createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* knob = rt.scene().createObject("Knob", canvas->transform());
    knob->addComponent<RectTransform>();
    knob->addComponent<Joystick>();
    GameObject* icon = rt.scene().createObject("Icon", knob->transform());  // what the pointer hits
    icon->addComponent<Image>();
    rt.frame();
    Stream s;

    ASSERT_TRUE(PlayerInput::pointer(*icon, PointerPhase::Down, {200, 560}));
    ASSERT_TRUE(PlayerInput::pointer(*icon, PointerPhase::BeginDrag, {210, 560}));
    // For a drag the pair is a movement, not a point: 50 / 100 gives 0.5 and -100 / 100 gives -1.
    ASSERT_TRUE(PlayerInput::pointer(*icon, PointerPhase::Drag, {50, -100}));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -1.0f);
    // A stick takes no click: nothing is delivered and nothing recorded.
    EXPECT_FALSE(PlayerInput::pointer(*icon, PointerPhase::Click, {210, 560}));
    // Releasing the pointer also ends the drag, so the stick springs back without an event of its
    // own for that.
    ASSERT_TRUE(PlayerInput::pointer(*icon, PointerPhase::Up, {250, 660}));
    EXPECT_EQ(Input::getAxis("Horizontal"), 0);

    ASSERT_EQ(s.heard.size(), 4u);
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::BeginDrag, PointerPhase::Drag, PointerPhase::Up};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.heard[i].kind, InputEvent::Kind::Pointer);
        EXPECT_EQ(s.heard[i].phase, phases[i]);
        EXPECT_EQ(s.heard[i].name, "Canvas/Knob/Icon") << "recorded as hit, so a replay hits the same";
    }
    EXPECT_EQ(s.heard[2].value, 50);
    EXPECT_EQ(s.heard[2].value2, -100);
    EXPECT_EQ(s.heard[3].value, 250);

    // A hidden object takes no pointer.
    knob->setActive(false);
    // The icon itself is still switched on; hiding its parent is enough to make it refuse the
    // pointer.
    EXPECT_FALSE(PlayerInput::pointer(*icon, PointerPhase::Down, {200, 560}));
    EXPECT_EQ(s.heard.size(), 4u);
}

TEST(PlayerInput, AButtonHeldByAPointerActsAsAFingerOnIt) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("SwimUpButton");
    auto* button = go->addComponent<Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    rt.frame();
    Stream s;
    ASSERT_TRUE(PlayerInput::pointer(*go, PointerPhase::Down, {}));
    EXPECT_TRUE(button->isHeld());
    ASSERT_TRUE(PlayerInput::pointer(*go, PointerPhase::Up, {}));
    EXPECT_FALSE(button->isHeld());
    EXPECT_EQ(clicks, 0) << "down and up are no click";
    EXPECT_EQ(PlayerInput::press(*go), PlayerInput::PressResult::Pressed);
    EXPECT_EQ(clicks, 1);
    // Down, Up and Press were recorded in that order, so index 2 is the press that caused the one
    // click.
    ASSERT_EQ(s.heard.size(), 3u);
    EXPECT_EQ(s.heard[2].kind, InputEvent::Kind::Press);
}
