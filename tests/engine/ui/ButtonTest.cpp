/*
 * Checks how a button runs its bindings: which operation is called, in what order and with what
 * converted argument. The tests drive the button directly through click, pointerDown and
 * pointerUp, or through UIEvents::tap, which leads to a down, an up and a click. A small component
 * records the calls it receives as strings, so comparing one list checks order and arguments
 * together. Further tests cover buttons hidden or made non-interactable, also while held, and
 * bindings that can't be resolved.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"
#include "tests/support/LogErrors.h"

using namespace engine;

namespace {
// Each entry in calls is built from the argument the method received, after conversion: a binding
// that passes 2.0f to Select shows up as "select 2".
class Menu : public Component {
public:
    std::vector<std::string> calls;
    void Play_OnClickListener() { calls.push_back("play"); }
    void Select(int32_t i) { calls.push_back("select " + std::to_string(i)); }
    void Say(std::string s) { calls.push_back("say " + s); }
    void PauseAndResumeLog(Ref<Text> txt) {
        txt->text = "Resume";
        calls.push_back("label");
    }
};

}  // namespace

// Bindings refer to the class and its operations by name, so a method left out here can't be
// reached from a button even though Menu has it.
REGISTER_CLASS(Menu, engine::Component) {
    op("Play_OnClickListener", &Menu::Play_OnClickListener);
    op("Select", &Menu::Select);
    op("Say", &Menu::Say);
    op("PauseAndResumeLog", &Menu::PauseAndResumeLog);
}

TEST(Button, PressRunsBindingsInOrderWithConvertedArguments) {
    Runtime rt;
    GameObject* canvas = rt.scene().createObject("Canvas");
    auto* menu = canvas->addComponent<Menu>();
    GameObject* panel = rt.scene().createObject("Panel", canvas->transform());
    auto* label = panel->addComponent<Text>();
    auto* b = rt.scene().createObject("PlayButton", canvas->transform())->addComponent<Button>();
    // The argument is an object; the operation wants that object's Text.
    b->onClick = {{canvas, "Menu", "Play_OnClickListener", {}},
                  {canvas, "Menu", "Select", 2.0f},
                  {canvas, "Menu", "Say", "hi"},
                  {canvas, "Menu", "PauseAndResumeLog", Value(static_cast<const Object*>(panel))},
                  {panel, "", "SetActive", false}};
    int listened = 0;
    b->addListener([&] { ++listened; });
    EXPECT_TRUE(b->validate().empty());
    EXPECT_TRUE(b->click());
    // The fifth binding acts on the panel and not on the menu, so it leaves no entry here and is
    // checked through activeSelf below.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"play", "select 2", "say hi", "label"}));
    EXPECT_EQ(label->text, "Resume");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(listened, 1);
}

// The two reasons to ignore a press are tested apart: interactable is restored before the object
// is hidden. Only the last tap gets through, hence one press.
TEST(Button, IgnoredWhenNotInteractableOrHidden) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("Locked");
    auto* b = go->addComponent<Button>();
    int presses = 0;
    b->addListener([&] { ++presses; });
    b->interactable = false;
    EXPECT_FALSE(b->click());
    b->interactable = true;
    go->setActive(false);
    EXPECT_FALSE(UIEvents::tap(go));
    EXPECT_FALSE(b->click());
    go->setActive(true);
    EXPECT_TRUE(UIEvents::tap(go));
    EXPECT_EQ(presses, 1);
}

TEST(Button, AFingerDownAndUpRunTheirOwnBindings) {
    Runtime rt;
    GameObject* canvas = rt.scene().createObject("Canvas");
    auto* menu = canvas->addComponent<Menu>();
    GameObject* go = rt.scene().createObject("Rise", canvas->transform());
    auto* b = go->addComponent<Button>();
    b->onDown = {{canvas, "Menu", "Select", 1.0f}};
    // The second binding names an operation Menu lacks. validate must give its list and index, and
    // the tap below must still go on to the click binding after it.
    b->onUp = {{canvas, "Menu", "Select", 0.0f}, {canvas, "Menu", "Missing", {}}};
    b->onClick = {{canvas, "Menu", "Play_OnClickListener", {}}};
    EXPECT_EQ(b->validate(), (std::vector<std::string>{"onUp[1]: Menu has no operation 'Missing'"}));
    EXPECT_TRUE(UIEvents::tap(go));
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"select 1", "select 0", "play"}));
    b->interactable = false;
    // No finger is down at this point, so the lift is refused as well as the press. A button
    // disabled in the middle of a press behaves differently.
    EXPECT_FALSE(b->pointerDown());
    EXPECT_FALSE(b->pointerUp());
    EXPECT_EQ(menu->calls.size(), 3u);
}

TEST(Button, AHeldButtonThatIsHiddenLetsGo) {
    Runtime rt;
    GameObject* canvas = rt.scene().createObject("Canvas");
    auto* menu = canvas->addComponent<Menu>();
    GameObject* go = rt.scene().createObject("Rise", canvas->transform());
    auto* b = go->addComponent<Button>();
    b->onDown = {{canvas, "Menu", "Select", 1.0f}};
    b->onUp = {{canvas, "Menu", "Select", 0.0f}};
    EXPECT_TRUE(b->pointerDown());
    EXPECT_TRUE(b->isHeld());
    go->setActive(false);  // the finger can no longer lift off it: it lets go by itself
    EXPECT_FALSE(b->isHeld());
    // Hiding the button ran onUp without a call to pointerUp, so a target that was started by the
    // press also gets its stop.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"select 1", "select 0"}));
    // Shows that the held state was cleared by the first hiding; if it had lingered, this second
    // one would add a third call.
    go->setActive(true);
    go->setActive(false);  // not held: nothing to let go of
    EXPECT_EQ(menu->calls.size(), 2u);
}

TEST(Button, AHeldButtonThatTurnsNonInteractableStillHearsTheLift) {
    Runtime rt;
    GameObject* canvas = rt.scene().createObject("Canvas");
    auto* menu = canvas->addComponent<Menu>();
    GameObject* go = rt.scene().createObject("Axe", canvas->transform());
    auto* b = go->addComponent<Button>();
    b->onDown = {{canvas, "Menu", "Select", 1.0f}};
    b->onUp = {{canvas, "Menu", "Select", 0.0f}};
    EXPECT_TRUE(b->pointerDown());
    // The flag blocks the start of a press but not its end. If the lift were refused too, the menu
    // would get the 1 from onDown and never the 0.
    b->interactable = false;  // the press itself rests the button
    EXPECT_TRUE(b->pointerUp());
    EXPECT_FALSE(b->isHeld());
    EXPECT_FALSE(b->pointerUp());  // a second lift without a finger down is ignored
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"select 1", "select 0"}));
}

TEST(Button, BrokenBindingsAreNamedAndTheRestStillRun) {
    Runtime rt;
    GameObject* canvas = rt.scene().createObject("Canvas");
    auto* menu = canvas->addComponent<Menu>();
    auto* b = rt.scene().createObject("Btn", canvas->transform())->addComponent<Button>();
    // Three bindings fail in different ways: an unknown operation, an unknown class and text that
    // can't become an integer. The working one comes last, so it runs only if the failures before
    // it don't stop the loop.
    b->onClick = {{canvas, "Menu", "Missing_OnClickListener", {}},
                  {canvas, "NoSuchClass", "Play", {}},
                  {canvas, "Menu", "Select", "two"},
                  {canvas, "Menu", "Play_OnClickListener", {}}};
    auto problems = b->validate();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "onClick[0]: Menu has no operation 'Missing_OnClickListener'");
    EXPECT_EQ(problems[1], "onClick[1]: unknown class 'NoSuchClass'");
    EXPECT_EQ(problems[2], "onClick[2]: Menu.Select: argument 'two' is not an integer");
    // Created after validate, so the three errors counted below belong to the click.
    LogErrors log;
    // True means the press was accepted, not that its bindings all worked.
    EXPECT_TRUE(b->click());
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"play"}));
    ASSERT_EQ(log.errors.size(), 3u);
    // The log identifies the button by its path in the scene, where validate gives the list and
    // index.
    EXPECT_NE(log.errors[0].find("Canvas/Btn"), std::string::npos);
    EXPECT_NE(log.errors[0].find("Menu.Missing_OnClickListener"), std::string::npos);
}
