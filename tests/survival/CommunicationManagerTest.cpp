/*
 * Follows a sergeant's conversation from its announcement to the next task or the end of the
 * mission. The fixture confirms the objective dialog and activates Report, which marks the meeting
 * place; a simulated arrival there opens the Talk strip, and pressing NEXT moves through the
 * manager's messages. After the last one the manager either activates its next target or, without
 * one, completes the mission. The tests drive the real trigger and button handlers, so the
 * manager, place, strip and typewriter are exercised together.
 */
#include "survival/CommunicationManager.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "survival/GameController_sur.h"
#include "survival/Place_Trigger.h"
#include "survival/Text_Assignment.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::kControllerScene;
using survival_test::SurvivalWorld;
using survival_test::withObjects;

namespace {
// A drill sergeant's task leading on to a crafting step, its meeting place with a marker, and
// the conversation strip whose NEXT answers the sergeant.
const std::string kScene = withObjects(kControllerScene, R"(
  {"name": "Report", "active": false, "components": [{"class": "CommunicationManager", "game_Controller": "Controller",
    "Communication_Place": "Report/Place", "Stones_Indicator": "HUD/StonesIndicator", "text_assign": "Talk:Text_Assignment",
    "NextTarget": "Crafting", "msgDelayTime": 2, "msg": ["Report, soldier!", "Grind the stones.", "Move out!"]}],
   "children": [
    {"name": "Place", "active": false, "components": [{"class": "Place_Trigger"},
      {"class": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}],
     "children": [{"name": "Marker", "active": false}, {"name": "map_icon", "active": false}]}]},
  {"name": "Crafting", "active": false},
  {"name": "Talk", "active": false, "components": [{"class": "Text_Assignment", "Strip_text": "Talk/Line:Text",
    "NextBtn": "Talk/Next", "place_Trigger": "Report/Place:Place_Trigger"}], "children": [
    {"name": "Line", "components": [{"class": "Text"}, {"class": "Typer", "UIText": "Talk/Line:Text"},
                                    {"class": "NextBtnEnabler", "NextBtn": "Talk/Next"}]},
    {"name": "Next", "components": [{"class": "Image"}, {"class": "Button",
      "onClick": [{"target": "Talk", "class": "Text_Assignment", "op": "Communications"}]}]}]})");

struct Conversation : ::testing::Test {
    SurvivalWorld w;
    CommunicationManager* manager = nullptr;
    void SetUp() override {
        // Mission and tutorial preferences are set before the load so that the controller finds
        // them when it starts.
        engine::PlayerPrefs::setInt("Level_survival", 3);
        engine::PlayerPrefs::setInt("tutorial", 1);
        w.load(kScene);
        w.rt.frame();
        w.get<GameController_sur>("Controller")->ObjectiveDialogueOk_Button_Click();
        // The indicator is switched on before Report, so that finding it hidden later shows that
        // the manager hid it.
        w.obj("HUD/StonesIndicator")->setActive(true);
        w.obj("Report")->setActive(true);
        w.rt.frame();
        manager = w.get<CommunicationManager>("Report");
    }
    // Calls the trigger handler directly with the collider of the named object, so no body has to
    // be moved into the place.
    void arrive(const char* who = "Visitor") {
        w.get<Place_Trigger>("Report/Place")->onTriggerEnter(*w.get<engine::Collider>(who));
    }
    // Waits for NEXT to come back, as a player does, and presses it.
    bool pressNext() {
        // NEXT is disabled while a line is being typed, so this steps frames until it is back. The
        // limit of 600 frames keeps a button that never returns from hanging the test; the click
        // is then tried anyway and its result returned for the caller to assert.
        auto* next = w.get<engine::Button>("Talk/Next");
        for (int k = 0; k < 600 && !next->enabled(); ++k) w.rt.frame();
        return next->click();
    }
    std::string line() { return w.get<engine::Text>("Talk/Line")->text; }
};
}  // namespace

TEST_F(Conversation, TheTaskIsAnnouncedAndItsMeetingPlaceMarked) {
    EXPECT_TRUE(w.shown("Report/Place") && w.shown("Report/Place/Marker") && w.shown("Report/Place/map_icon"));
    EXPECT_FALSE(w.shown("HUD/StonesIndicator"));
    // The message delay is 2 s: at 1.95 s the label must not yet hold the announcement, and at
    // 2.02 s it must.
    w.run(1.95);
    EXPECT_NE(w.get<engine::Text>("UI/Strip/Label")->text, "Go to Drill Sergeant and report him!!!");
    w.run(0.07);
    EXPECT_TRUE(w.shown("UI/Strip"));
    EXPECT_EQ(w.get<engine::Text>("UI/Strip/Label")->text, "Go to Drill Sergeant and report him!!!");
}

TEST_F(Conversation, ArrivingSwitchesToTheSergeantAndTheLastNextLeadsOnToTheNextTarget) {
    arrive("Stranger");
    EXPECT_FALSE(w.shown("Talk"));
    arrive();
    EXPECT_EQ(w.traced("Start com"), 1);
    EXPECT_FALSE(w.shown("Player") || w.shown("UI/Main") || w.shown("UI/General") || w.shown("UI/MiniMap"));
    EXPECT_TRUE(w.shown("Duplicate") && w.shown("StoryCam"));
    EXPECT_TRUE(w.shown("Talk"));
    // The typewriter puts up the first character at once, so the strip shows "R" of "Report,
    // soldier!" and NEXT stays disabled until the line is finished.
    EXPECT_EQ(line(), "R");
    EXPECT_FALSE(w.get<engine::Button>("Talk/Next")->enabled());
    EXPECT_FALSE(w.shown("Report/Place/Marker") || w.shown("Report/Place/map_icon"));
    EXPECT_TRUE(w.shown("Report/Place"));

    // Three messages take three presses: the first brings up "Grind the stones.", the second "Move
    // out!", and the third closes the conversation. The strip must still be showing before that
    // third press.
    ASSERT_TRUE(pressNext());
    EXPECT_EQ(line(), "G");
    ASSERT_TRUE(pressNext());
    w.run(1);
    EXPECT_EQ(line(), "Move out!");
    EXPECT_TRUE(w.shown("Talk"));
    ASSERT_TRUE(pressNext());
    EXPECT_EQ(w.traced("comm ended---"), 1);
    EXPECT_FALSE(w.shown("Talk") || w.shown("Report/Place") || w.shown("Report"));
    EXPECT_TRUE(w.shown("Crafting"));
    EXPECT_TRUE(w.shown("Player") && w.shown("UI/Main") && w.shown("UI/General") && w.shown("UI/MiniMap"));
    EXPECT_FALSE(w.shown("Duplicate") || w.shown("StoryCam"));

    Place_Trigger::is_Start_Communication.raise(true);  // a manager put away listens no more
    EXPECT_FALSE(w.shown("Talk"));
    // Six seconds is longer than the 5.5 s a completion takes, so an empty load list shows that
    // handing over to Crafting did not also end the mission.
    w.run(6);
    EXPECT_TRUE(w.loads.empty());
}

TEST_F(Conversation, AOneLineConversationWithoutANextTargetCompletesTheMissionOnTheFirstNext) {
    // Both fields are replaced after the manager has started, so this test depends on their being
    // read no earlier than the arrival.
    manager->msg = {"Dismissed!"};
    manager->NextTarget = nullptr;
    arrive();
    ASSERT_TRUE(pressNext());
    EXPECT_FALSE(w.shown("Talk"));
    EXPECT_TRUE(w.shown("Report"));
    // The completion loads its scene after 5.5 s, so the checks at 5.4 s and 5.6 s lie on either
    // side of it.
    w.run(5.4);
    EXPECT_TRUE(w.loads.empty());
    w.run(0.2);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(engine::PlayerPrefs::getString("LevelEnd"), "complete");
}

TEST_F(Conversation, ShowingTheStripAgainStartsFromTheFirstLine) {
    arrive();
    ASSERT_TRUE(pressNext());
    EXPECT_EQ(w.get<Text_Assignment>("Talk")->i, 1);
    // The strip is toggled directly without a second arrival, so the reset has to come from
    // showing it again.
    w.obj("Talk")->setActive(false);
    w.obj("Talk")->setActive(true);
    EXPECT_EQ(w.get<Text_Assignment>("Talk")->i, -1);
}
