/*
 * Checks the component that lets an on-screen button stand in for a key, an input button or an
 * axis. The pointer calls go to a Button, whose onDown and onUp lists call the component's Hold
 * with true or false, and the result is read back through Input. Whatever is held must be let go
 * when the finger lifts and also when the object is hidden under it. A name that Input does not
 * know holds nothing and is logged once.
 */
#include "engine/input/OnScreenInput.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "tests/support/LogErrors.h"

using namespace engine;

namespace {

// A button wired as the scenes wire it: the finger coming down holds, lifting it lets go.
Button* heldControl(Runtime& rt, const std::string& key, const std::string& button, const std::string& axis = "",
                    float value = 1) {
    GameObject* go = rt.scene().createObject("Control", nullptr, true);
    auto* in = go->addComponent<OnScreenInput>();
    in->key = key;
    in->button = button;
    in->axis = axis;
    in->value = value;
    auto* b = go->addComponent<Button>();
    // Each entry gives the object, the component class, the method and its argument, so one Hold
    // serves both press and release.
    b->onDown = {{go, "OnScreenInput", "Hold", true}};
    b->onUp = {{go, "OnScreenInput", "Hold", false}};
    // Woken only after the names and calls are set, so that nothing run on waking sees them half
    // filled in.
    rt.scene().wake(go);
    return b;
}

// An empty name counts as held, so that cases with only a key or only a button can share this
// check.
bool held(const std::string& key, const std::string& button) {
    return (key.empty() || Input::getKey(key)) && (button.empty() || Input::getButton(button));
}
}  // namespace

TEST(OnScreenInput, HoldsItsKeyOrButtonWhileTheFingerIsOnItAndLetsGoWhenHidden) {
    struct Case {
        const char* key;
        const char* button;
    } cases[] = {{"LeftShift", ""}, {"", "Jump"}, {"E", "Jump"}};
    for (const Case& c : cases) {
        Runtime rt;
        LogErrors log;
        Button* b = heldControl(rt, c.key, c.button);
        EXPECT_FALSE(held(c.key, c.button)) << c.key << c.button;
        ASSERT_TRUE(b->pointerDown());
        rt.frame();
        EXPECT_TRUE(held(c.key, c.button)) << c.key << c.button;
        ASSERT_TRUE(b->pointerUp());
        // Key and button are checked one by one, because held() turns false as soon as either is
        // released. No frame runs first: the held state must drop at once.
        EXPECT_FALSE(c.key[0] && Input::getKey(c.key)) << c.key;
        EXPECT_FALSE(c.button[0] && Input::getButton(c.button)) << c.button;

        ASSERT_TRUE(b->pointerDown());
        b->gameObject()->setActive(false);  // a finger cannot lift off what is gone
        EXPECT_FALSE(c.key[0] && Input::getKey(c.key)) << c.key;
        EXPECT_FALSE(c.button[0] && Input::getButton(c.button)) << c.button;
        // Leaving one of the names empty is a normal setup and must not be reported.
        EXPECT_TRUE(log.errors.empty()) << c.key << c.button;
    }
}

TEST(OnScreenInput, HoldsItsAxisAtItsValueWhileTheFingerIsOnIt) {
    // Both signs are tried, since one axis serves two opposite controls.
    for (float value : {-1.0f, 1.0f}) {
        Runtime rt;
        Button* b = heldControl(rt, "", "", "h1", value);
        ASSERT_TRUE(b->pointerDown());
        EXPECT_EQ(Input::getAxis("h1"), value);
        ASSERT_TRUE(b->pointerUp());
        EXPECT_EQ(Input::getAxis("h1"), 0);
        // Pressed again so that the axis is away from 0 when the object is hidden; without this
        // the last check would pass on the earlier release.
        ASSERT_TRUE(b->pointerDown());
        b->gameObject()->setActive(false);
        EXPECT_EQ(Input::getAxis("h1"), 0) << "hidden under the finger, it lets go";
    }
}

TEST(OnScreenInput, AnUnknownNameIsReportedAndHoldsNothing) {
    struct Case {
        const char* key;
        const char* button;
        const char* error;
        // The default lets the rows that are not about axes leave this out.
        const char* axis = "";
    } cases[] = {
        {"Shiftt", "", "Control:OnScreenInput: key \"Shiftt\" is not a key name"},
        {"", "Brake", "Control:OnScreenInput: button \"Brake\" is not an input button"},
        {"", "", "Control:OnScreenInput: none of key, button and axis is set, so it holds nothing"},
        {"", "", "Control:OnScreenInput: axis \"Sideways\" is not an input axis", "Sideways"},
    };
    for (const Case& c : cases) {
        Runtime rt;
        LogErrors log;
        Button* b = heldControl(rt, c.key, c.button, c.axis);
        b->pointerDown();
        EXPECT_FALSE(b->gameObject()->getComponent<OnScreenInput>()->isHeld()) << c.error;
        // The control has been both woken and pressed by now, and the two together may give only
        // one line.
        ASSERT_EQ(log.errors.size(), 1u) << c.error;
        EXPECT_EQ(log.errors[0], c.error);
    }
}
