/*
 * Drives the training controller through its public button handlers and checks which panels show,
 * what is stored as the result and when the next scene is asked for. ControllerWorld sets the mode
 * and the tutorial flag before loading, because the controller chooses its opening panel from them
 * as the scene starts. The tests then call a handler, run frames and look at the world. Delays are
 * bracketed by a check shortly before and one shortly after the expected moment, and the recorded
 * loads show the end of a round.
 */
#include "training/GameController.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioLog.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "survival/Timer.h"
#include "tests/training/TrainingWorld.h"

using engine::PlayerPrefs;
using training_test::TrainingWorld;

namespace {
struct ControllerWorld : TrainingWorld {
    // With tutorialSeen false the "tutorial" key is left unwritten, as on a fresh install, instead
    // of being stored as 0.
    explicit ControllerWorld(const char* mode = "TrainingMode", bool tutorialSeen = true) {
        PlayerPrefs::setString("Mode", mode);
        PlayerPrefs::setInt("Level_training", 1);
        if (tutorialSeen) PlayerPrefs::setInt("tutorial", 1);
        load();
        controller = get<GameController>("Controller");
    }
    [[nodiscard]] std::string text(const std::string& path) { return get<engine::Text>(path)->text; }
    GameController* controller = nullptr;
};
}  // namespace

TEST(GameController, TheTutorialShowsOncePerInstallAcrossModes) {
    {
        // The inner scope destroys this world before the second one is built. Destroyed later, it
        // would reset the current store and library that the second world had just installed.
        ControllerWorld first("TrainingMode", false);
        EXPECT_TRUE(first.shown("UI/Tutorial"));
        EXPECT_FALSE(first.shown("UI/Dialog"));
        EXPECT_EQ(PlayerPrefs::getInt("tutorial"), 1);
        EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 0);
        first.controller->TutorialCancel_Button_Click();
        EXPECT_TRUE(first.shown("UI/Dialog"));
        EXPECT_FALSE(first.shown("UI/Tutorial"));
        EXPECT_EQ(engine::AudioLog::playedCount("click"), 1);
    }
    // "tutorial" is the key the survival controller also writes: one seen there counts here.
    ControllerWorld second("TrainingMode", true);
    // Each world has a store of its own, so the flag comes from the constructor argument here and
    // is not carried over from the first world.
    EXPECT_FALSE(second.shown("UI/Tutorial"));
    EXPECT_TRUE(second.shown("UI/Dialog"));
}

TEST(GameController, AnotherModeShowsTheObjectiveAndLeavesTheTutorialAlone) {
    for (const char* mode : {"Survival", ""}) {
        ControllerWorld w(mode, false);
        EXPECT_TRUE(w.shown("UI/Dialog")) << mode;
        EXPECT_FALSE(w.shown("UI/Tutorial")) << mode;
        // raw() tells a key that was never written from one that holds 0, so this also catches a
        // controller that stores a zero.
        EXPECT_FALSE(w.prefs.raw("tutorial").has_value()) << mode;
    }
}

TEST(GameController, OkStartsPlayWithTheFade) {
    ControllerWorld w;
    w.controller->ObjectiveDialogueOk_Button_Click();
    EXPECT_TRUE(w.shown("Player"));
    EXPECT_TRUE(w.shown("PlayerCam"));
    EXPECT_TRUE(w.shown("UI/General"));
    EXPECT_FALSE(w.shown("UI/Dialog"));
    EXPECT_TRUE(w.shown("UI/Fade"));
    // The scene gives this clip player playAutomatically false, so a playing clip means the
    // controller started it and did not merely activate the object.
    EXPECT_TRUE(w.get<engine::ClipPlayer>("UI/Fade")->isPlaying("fadeAnimation"));
    EXPECT_EQ(engine::AudioLog::playedCount("click"), 1);
}

TEST(GameController, PauseHidesTheFourButtonsForGood) {
    ControllerWorld w;
    w.controller->ObjectiveDialogueOk_Button_Click();
    w.controller->PauseBtn();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(w.shown("UI/Pause"));
    // The timer is switched off as a component, while its object and label stay as they are.
    EXPECT_FALSE(w.get<Timer>("UI/General/Timeee")->enabled());
    w.controller->ResumeBtn();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(w.shown("UI/Pause"));
    EXPECT_TRUE(w.get<Timer>("UI/General/Timeee")->enabled());
    // All four are active in the scene file, so the pause hid them and the resume did not bring
    // them back.
    for (const char* button : {"UI/General/Left", "UI/General/Right", "UI/General/Race", "UI/General/Brack"})
        EXPECT_FALSE(w.shown(button)) << button;
    EXPECT_EQ(engine::AudioLog::playedCount("click"), 1);  // pause and resume make no click
}

TEST(GameController, PlayerDieShowsTheMessageAtTwoAndEndsAtFour) {
    ControllerWorld w;
    w.controller->ObjectiveDialogueOk_Button_Click();
    // The 2 is the delay in seconds before the panel. The steps below add up to 1.95, 2.05, 3.95
    // and 4.05 s, which puts the panel at 2 s and the load 2 s after it.
    w.controller->PlayerDie("You Lost Enegry. \nMission Failed!!!", 2);
    // The HUD goes at once, before the delay has begun to run down.
    EXPECT_FALSE(w.shown("UI/General"));
    w.run(1.95);
    EXPECT_FALSE(w.shown("UI/Fail"));
    EXPECT_TRUE(w.shown("Player"));  // the game goes on meanwhile
    w.run(0.1);
    EXPECT_TRUE(w.shown("UI/Fail"));
    EXPECT_EQ(w.text("UI/Fail/Label"), "You Lost Enegry. \nMission Failed!!!");
    w.run(1.9);
    EXPECT_TRUE(w.loads.empty());
    w.run(0.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "GameOver");
}

TEST(GameController, EndingsAndTheirDelays) {
    struct Case {
        const char* name;
        void (GameController::*op)();
        // Only the difference is run in the second step: for "completed" 3.95 s is 237 frames and
        // the remaining 0.1 s is 6 more, which ends at 4.05 s.
        double before, after;  // no load yet at `before` seconds, the load at `after`
        const char* outcome;
        const char* message;
    };
    const Case cases[] = {
        {"completed", &GameController::LevelCompleted, 3.95, 4.05, "complete", "Mission Completed!!!"},
        {"failed", &GameController::LevelFailed, 1.95, 2.05, "GameOver", "Mission Failed!!!"},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        w.controller->ObjectiveDialogueOk_Button_Click();
        (w.controller->*c.op)();
        EXPECT_FALSE(w.shown("UI/General")) << c.name;
        // Unlike PlayerDie, these endings show the panel without a delay. The same panel serves
        // success and failure, and only its label differs.
        EXPECT_TRUE(w.shown("UI/Fail")) << c.name;
        EXPECT_EQ(w.text("UI/Fail/Label"), c.message) << c.name;
        w.run(c.before);
        EXPECT_TRUE(w.loads.empty()) << c.name;
        w.run(c.after - c.before);
        EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"}) << c.name;
        EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), c.outcome) << c.name;
    }
}

TEST(GameController, SkipRecordsACompletionAtOnceWithoutThePanel) {
    ControllerWorld w;
    w.controller->SkipBtn();
    // Read before any frame has run: the outcome is stored inside the call, while the load is
    // checked after the next frame.
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "complete");
    EXPECT_FALSE(w.shown("UI/Fail"));
    w.rt.frame();
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(engine::AudioLog::playedCount("click"), 0);
}

TEST(GameController, PauseHoldsAnEnding) {
    ControllerWorld w;
    w.controller->LevelCompleted();
    w.run(1);
    w.controller->PauseBtn();
    // run() counts unscaled frames, so 600 of them pass here while game time stands still. The
    // ending has used 1 s; after the resume 2.95 s more makes 3.95 s, still too early, and the
    // last 0.1 s takes it past 4 s.
    w.run(10);
    EXPECT_TRUE(w.loads.empty());
    w.controller->ResumeBtn();
    w.run(2.95);
    EXPECT_TRUE(w.loads.empty());
    w.run(0.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
}

TEST(GameController, HomeAndRestartPutTimeBack) {
    struct Case {
        void (GameController::*op)();
        const char* scene;
    };
    for (const Case& c : {Case{&GameController::HomeBtn, "Home"}, Case{&GameController::RestartBtn, "GamePlay_Train"}}) {
        ControllerWorld w;
        // Both exits are taken from a pause, where the time scale is 0. The scale is global and
        // not part of a scene, so the next scene would start frozen if it were not put back.
        w.controller->PauseBtn();
        (w.controller->*c.op)();
        EXPECT_EQ(engine::Time::timeScale(), 1);
        w.rt.frame();
        EXPECT_EQ(w.loads, std::vector<std::string>{c.scene});
    }
}

TEST(GameController, FollowUpMessageShowsForThreeSeconds) {
    ControllerWorld w;
    w.controller->ObjectiveDialogueOk_Button_Click();
    w.controller->NextObjective_Message_Display();
    EXPECT_TRUE(w.shown("UI/Dialog"));
    // The objective dialog is reused for the message without its OK button, so the player cannot
    // close it and the timeout has to.
    EXPECT_FALSE(w.shown("UI/Dialog/Ok"));
    EXPECT_EQ(w.text("UI/Dialog/Panel/Message"), "-> Drive Bus To Station!!!");
    w.run(2.95);
    EXPECT_TRUE(w.shown("UI/Dialog"));
    w.run(0.1);
    EXPECT_FALSE(w.shown("UI/Dialog"));
}
