/*
 * Drives the survival controller through a whole small scene and checks what its buttons, deaths
 * and endings leave behind: which objects are shown, which preferences are written and which scene
 * loads are asked for. A test builds a ControllerWorld for one mission, calls the controller as a
 * button or an animal would, then runs game time to just before and just after a delayed effect is
 * due. The preferences steer the controller from the start, so they are set before the scene
 * loads. Waits add up within a test, so its calls and runs can't be reordered.
 */
#include "survival/GameController_sur.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/packages/MiniMap.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/WaterBasic.h"
#include "survival/Timer.h"
#include "tests/survival/SurvivalWorld.h"

using engine::PlayerPrefs;
using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

namespace {
// Adds the controller scene and a chosen mission to the shared survival world. The base is
// constructed first, so the preferences written in the constructor body already have their world
// around them.
struct ControllerWorld : SurvivalWorld {
    explicit ControllerWorld(int mission, bool tutorialSeen = true) {
        PlayerPrefs::setInt("Level_survival", mission);
        // With tutorialSeen false the key is left unset rather than written as 0, which is the
        // state of a first launch.
        if (tutorialSeen) PlayerPrefs::setInt("tutorial", 1);
        load(kControllerScene);
        rt.frame();
        controller = get<GameController_sur>("Controller");
    }
    [[nodiscard]] std::string text(const std::string& path) { return get<engine::Text>(path)->text; }
    GameController_sur* controller = nullptr;
};
}  // namespace

TEST(GameController_sur, DayLabelAndObjectiveTextFollowTheMission) {
    struct Case {
        int mission;
        const char* day;
        const char* objective;
    };
    // A null objective means the text must equal what objectiveText() returns for that mission;
    // mission 4 is spelled out so that one text is also pinned independently. Missions 0 and 11
    // lie outside the ten days: the label still follows the number, but the objective keeps the
    // scene's own text.
    const Case cases[] = {
        {0, "Day 00", "as configured"},
        {1, "Day 01", nullptr},
        {4, "Day 04",
         "TREES CUTTING :\nCut 2 trees by using axe & build raft!\nGo near any tree & use your axe button!\nFollow the "
         "map & target indications."},
        {9, "Day 09", nullptr},
        {10, "Day 10", nullptr},
        {11, "Day 11", "as configured"},
    };
    for (const Case& c : cases) {
        ControllerWorld w(c.mission);
        EXPECT_EQ(w.text("UI/Dialog/Panel/Day"), c.day) << c.mission;
        std::string expected = c.objective ? c.objective : GameController_sur::objectiveText(c.mission);
        // Without this, an empty objectiveText() would match an empty label and pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(w.text("UI/Dialog/Panel/Objective"), expected) << c.mission;
    }
}

TEST(GameController_sur, FirstGameplayShowsTheTutorialOnce) {
    {
        ControllerWorld w(1, false);
        EXPECT_TRUE(w.shown("UI/Tutorial"));
        EXPECT_FALSE(w.shown("UI/Dialog"));
        EXPECT_FALSE(w.shown("UI/Skip"));
        // The tutorial counts as seen as soon as it is shown, before the player cancels it.
        EXPECT_EQ(PlayerPrefs::getInt("tutorial"), 1);
        EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 0);
        w.controller->TutorialCancel_Button_Click();
        EXPECT_TRUE(w.shown("UI/Dialog"));
        EXPECT_FALSE(w.shown("UI/Tutorial"));
        EXPECT_EQ(engine::AudioLog::playedCount("click"), 1);
    }
    ControllerWorld again(2, true);
    EXPECT_FALSE(again.shown("UI/Tutorial"));
    EXPECT_TRUE(again.shown("UI/Dialog"));
    EXPECT_FALSE(again.shown("UI/Main"));
}

TEST(GameController_sur, ConfirmingTheDialogStartsTheMission) {
    for (bool raft : {false, true}) {
        ControllerWorld w(1);
        // Set after the first frame, so the choice between raft and foot controls has to be made
        // when the dialog is confirmed, not at start; the mission stays 1 in both rounds.
        w.controller->IsRafterLevel = raft;
        w.controller->ObjectiveDialogueOk_Button_Click();
        EXPECT_TRUE(w.shown("UI/MiniMap"));
        EXPECT_EQ(w.shown("UI/Main"), !raft);
        EXPECT_EQ(w.shown("UI/Swimmer"), raft);
        EXPECT_TRUE(w.shown("UI/MapController"));
        EXPECT_EQ(w.get<engine::MiniMap>("UI/MapController")->following, raft ? "raft" : "chrt");
        EXPECT_TRUE(w.shown("UI/General"));
        EXPECT_FALSE(w.shown("UI/Dialog"));
        EXPECT_TRUE(w.shown("Manager/Level1"));
        EXPECT_EQ(w.shown("Sharks"), !raft);
        EXPECT_EQ(w.shown("Borders"), !raft);
        EXPECT_TRUE(w.get<WaterBasic>("Water")->enabled());
        EXPECT_FALSE(w.shown("UI/Fade"));
        w.rt.frame();
        EXPECT_TRUE(w.shown("UI/Fade"));  // the fade's wait of 0 s ends on the next frame
    }
}

TEST(GameController_sur, WildAnimalsKillOnTheCallAfterTheSliderEmpties) {
    ControllerWorld w(3);
    int deaths = 0;
    // Only the address of token matters: it is the key under which the listener is added and later
    // removed.
    int token = 0;
    GameController_sur::player_death_Event.add(&token, [&](bool val) { deaths += val; });
    auto* slider = w.get<engine::Slider>("UI/General/Health");
    // 0.05 less 0.2 would be negative, but the slider stops at 0 and the player survives this
    // call. The next call finds the slider already empty and kills.
    slider->setValue(0.05f);
    w.controller->Player_Health_by_WildAnimals(0.2f);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(w.obj("Player")->tag, "Player");
    EXPECT_EQ(deaths, 0);

    w.controller->Player_Health_by_WildAnimals(0.2f);
    // The event is static and outlives this test, while the listener holds a reference to the
    // local deaths, so it must be removed before the test returns.
    GameController_sur::player_death_Event.remove(&token);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(w.obj("Player")->tag, "Untagged");
    EXPECT_EQ(w.obj("Player")->layer, 0);
    EXPECT_EQ(w.get<engine::Animator>("Player")->parameter("die").asBool(), true);
    EXPECT_FALSE(w.shown("UI/General"));
    EXPECT_EQ(w.traced("die-----"), 1);
    // The fail panel is due 4 s after the death and the load 2 s after that: hidden at 3.9 s,
    // shown at 4.1 s with no load yet, loaded by 6.1 s.
    w.run(3.9);
    EXPECT_FALSE(w.shown("UI/Fail"));
    w.run(0.2);
    EXPECT_TRUE(w.shown("UI/Fail"));
    EXPECT_TRUE(w.loads.empty());
    w.run(2);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "GameOver");
}

TEST(GameController_sur, SharkDeathLaysTheBodyOnFootAndKillsTheRiderOnTheRaft) {
    for (bool raft : {false, true}) {
        ControllerWorld w(6);
        // The raft case is made by swapping the active objects alone; IsRafterLevel is not touched
        // here.
        if (raft) {
            w.obj("Player")->setActive(false);
            w.obj("Rafter")->setActive(true);
        }
        w.controller->Death_Player_BY_Sharks();
        EXPECT_FALSE(w.shown("Player"));
        EXPECT_EQ(w.shown("DieBody"), !raft);
        EXPECT_EQ(w.get<engine::Animator>("Rafter")->parameter("die").asBool(), raft);
        EXPECT_EQ(w.obj("Player")->tag, "Player");  // a shark neither untags nor broadcasts
        if (!raft) {
            EXPECT_EQ(w.obj("DieBody")->transform()->position(), (engine::Vector3{4, 0, 2}));
            EXPECT_NEAR(w.obj("DieBody")->transform()->eulerAngles().y, 90, 1e-3);
        }
        EXPECT_EQ(engine::AudioLog::playedCount("playerdie"), 1);
        // Unlike a wild animal's kill, which loads after about 6 s, a shark's brings the end scene
        // between 3.9 and 4.1 s.
        w.run(3.9);
        EXPECT_TRUE(w.loads.empty());
        w.run(0.2);
        EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    }
}

TEST(GameController_sur, TheEndingThatLoadsFirstDecides) {
    ControllerWorld w(4);
    w.controller->LevelCompleted();
    w.run(1);
    w.controller->LevelFailed();  // a time-out one second into the completion
    // The failure called at 1 s loads 2 s later, so it is in by 3.1 s. The completion would need
    // about 5.5 s from its own call, and by then the outcome is already written as GameOver.
    w.run(2.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "GameOver");
}

TEST(GameController_sur, PauseHoldsTheEndingAndTheTimer) {
    ControllerWorld w(4);
    w.controller->ObjectiveDialogueOk_Button_Click();
    w.controller->LevelCompleted();
    w.run(1);
    w.controller->PauseBtn();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(w.shown("UI/Pause"));
    EXPECT_FALSE(w.get<Timer>("UI/General/Timeee")->enabled());
    // At time scale 0 these frames add nothing to the ending's wait, which stays at the 1 s it had
    // reached.
    w.run(30);
    EXPECT_TRUE(w.loads.empty());
    EXPECT_FALSE(w.shown("UI/Fail"));
    w.controller->ResumeBtn();
    EXPECT_FALSE(w.shown("UI/Pause"));
    EXPECT_TRUE(w.get<Timer>("UI/General/Timeee")->enabled());
    // 1 s before the pause plus 4.4 s makes 5.4 s, still short of the load; 0.2 s more passes it.
    // The completion shows its praise on the same UI/Fail panel that a failure uses.
    w.run(4.4);
    EXPECT_TRUE(w.loads.empty());
    EXPECT_EQ(w.text("UI/Fail/Label"), "Good Job!!!");
    w.run(0.2);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "complete");
}

// Leaving on foot must trace Quitcalled exactly once, whichever exit is taken, and leaving by raft
// must not trace it at all. The run column is the game time after which the exit's scene has been
// requested.
TEST(GameController_sur, TreesAreResetOnEveryWayOutButNotOnTheRaft) {
    struct Exit {
        const char* name;
        void (GameController_sur::*op)();
        double run;
        const char* scene;
    };
    const Exit exits[] = {
        {"home", &GameController_sur::HomeBtn, 0.1, "Home"},
        {"restart", &GameController_sur::RestartBtn, 0.1, "GamePlay_Surv"},
        {"completed", &GameController_sur::LevelCompleted, 0.6, "LevelEnd"},
        {"failed", &GameController_sur::LevelFailed, 2.1, "LevelEnd"},
    };
    for (const Exit& e : exits)
        for (bool raft : {false, true}) {
            ControllerWorld w(raft ? 6 : 4);
            w.controller->IsRafterLevel = raft;
            w.obj("UI/Swimmer")->setActive(raft);
            (w.controller->*e.op)();
            // A completion takes longest, so 5 s pass here and the table's 0.6 s bring it to 5.6
            // s.
            if (e.op == &GameController_sur::LevelCompleted) {
                w.run(5);
                EXPECT_FALSE(w.shown("UI/Swimmer"));  // the raft's controls leave with the rest of the HUD
            }
            w.run(e.run);
            EXPECT_EQ(w.loads, std::vector<std::string>{e.scene}) << e.name;
            EXPECT_EQ(w.traced("Quitcalled"), raft ? 0 : 1) << e.name << " raft " << raft;
        }
}

// These steps share one world and its clock, each starting from what the one before left on
// screen.
TEST(GameController_sur, DisplayServices) {
    ControllerWorld w(2);
    w.controller->ObjectiveStrip_Message("Find the cave", 3);
    // The second argument is a delay before the strip appears, not how long it stays: hidden at
    // 2.9 s, shown at 3.1 s.
    w.run(2.9);
    EXPECT_FALSE(w.shown("UI/Strip"));
    w.run(0.2);
    EXPECT_TRUE(w.shown("UI/Strip"));
    EXPECT_EQ(w.text("UI/Strip/Label"), "Find the cave");

    w.controller->NextObjective_Message_Display();
    EXPECT_TRUE(w.shown("UI/Dialog"));
    // This dialog has no OK button because it closes by itself, within 3.1 s.
    EXPECT_FALSE(w.shown("UI/Dialog/Ok"));
    EXPECT_EQ(w.text("UI/Dialog/Panel/Objective"), "-> Drive Bus To Station!!!");
    w.run(3.1);
    EXPECT_FALSE(w.shown("UI/Dialog"));

    // Fog is switched on first so that finding it off afterwards proves the call did it.
    engine::RenderState::current().fog = true;
    w.controller->HideExtraItems();
    EXPECT_FALSE(w.shown("UI/General/Health"));
    EXPECT_FALSE(w.shown("UI/Main/Cut"));
    EXPECT_TRUE(w.shown("UI/Main/Glider"));
    EXPECT_FALSE(engine::RenderState::current().fog);

    w.obj("UI/Swimmer")->setActive(true);
    // Passing true brings the main controls and the map back, puts the stick at its home position
    // and hides the raft's controls.
    w.controller->HideGeneral_Controls(true);
    EXPECT_TRUE(w.shown("UI/Main"));
    EXPECT_TRUE(w.shown("UI/MiniMap"));
    EXPECT_FALSE(w.shown("UI/Swimmer"));
    EXPECT_EQ(w.obj("UI/Main/Stick")->transform()->position(), w.obj("UI/Main/StickHome")->transform()->position());

    // True swaps the player for the duplicate and stops the player's animator. False shows the
    // player at once, but the animator follows later, between 0.1 and 0.25 s after the call.
    w.controller->DrillSerGeant_Cam_Hide(true);
    EXPECT_FALSE(w.shown("Player"));
    EXPECT_TRUE(w.shown("Duplicate"));
    EXPECT_FALSE(w.get<engine::Animator>("Player")->enabled());
    w.controller->DrillSerGeant_Cam_Hide(false);
    EXPECT_TRUE(w.shown("Player"));
    EXPECT_FALSE(w.shown("StoryCam"));
    w.run(0.1);
    EXPECT_FALSE(w.get<engine::Animator>("Player")->enabled());
    w.run(0.15);
    EXPECT_TRUE(w.get<engine::Animator>("Player")->enabled());
}
