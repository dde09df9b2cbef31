/*
 * Checks how a Toggle turns a press into calls on another object. A tap or click flips the state,
 * then the bindings in onValueChanged run in order and reach LogPanel through its registered
 * operations, which record what they were given.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"

using namespace engine;

namespace {
class LogPanel : public Component {
public:
    std::vector<std::string> calls;
    void toggleErrorLog(bool status) { calls.push_back(std::string("errors ") + formatBool(status)); }
    void clearAllLog() { calls.push_back("clear"); }
};
}  // namespace

REGISTER_CLASS(LogPanel, engine::Component) {
    op("toggleErrorLog", &LogPanel::toggleErrorLog);
    op("clearAllLog", &LogPanel::clearAllLog);
}

TEST(Toggle, PressFlipsAndPassesTheNewStateToBindingsThatTakeIt) {
    Runtime rt;
    GameObject* panel = rt.scene().createObject("Logger");
    auto* log = panel->addComponent<LogPanel>();
    GameObject* go = rt.scene().createObject("ErrorsToggle", panel->transform());
    auto* t = go->addComponent<Toggle>();
    // The last field is the argument: left empty, toggleErrorLog receives the new state, while a
    // fixed false is passed whatever the state is.
    t->onValueChanged = {{panel, "LogPanel", "toggleErrorLog", {}},
                         {panel, "LogPanel", "clearAllLog", {}},
                         {panel, "LogPanel", "toggleErrorLog", false}};
    EXPECT_TRUE(t->validate().empty());
    EXPECT_TRUE(UIEvents::tap(go));
    EXPECT_TRUE(t->isOn());
    t->setIsOn(true);  // no change, no call
    t->interactable = false;
    EXPECT_FALSE(t->click());
    t->interactable = true;
    t->click();
    // Three entries per flip: the tap turns it on, the last click turns it off. The third entry of
    // each group is the fixed false.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"errors True", "clear", "errors False", "errors False", "clear",
                                                    "errors False"}));
}
