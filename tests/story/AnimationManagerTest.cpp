/*
 * Plays the story that precedes a mission on a small scene and checks what is shown at which
 * moment. A Story writes the mission number to the prefs, loads the scene and runs one frame,
 * after which the lines are chosen and the figure and player stand at their start points. From
 * there a test waits for the fade and presses NEXT line by line, or calls Skip(); both ways end by
 * switching on the controller together with either the player or the raft. Times are game time, so
 * they advance only with the frames a test runs.
 */
#include "story/AnimationManager.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "survival/GameController_sur.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::SurvivalWorld;

namespace {
// The story's scene in small: an inactive controller, the player, the figure, the raft with
// its camera, four start points of each kind, the props, the fade and the strip.
const char* const kScene = R"({"objects": [
  {"name": "Controller", "active": false, "components": [{"class": "GameController_sur"}]},
  {"name": "Player", "active": false},
  {"name": "Figure"},
  {"name": "Raft", "active": false, "children": [{"name": "Cam", "active": false}]},
  {"name": "Points", "children": [
    {"name": "P0", "position": [1, 0, 0]}, {"name": "P1", "position": [2, 0, 0]},
    {"name": "P2", "position": [3, 0, 0], "rotation": [0, 90, 0]}, {"name": "P3", "position": [4, 0, 0]},
    {"name": "F0", "position": [0, 0, 1]}, {"name": "F1", "position": [0, 0, 2]},
    {"name": "F2", "position": [0, 0, 3], "rotation": [0, -90, 0]}, {"name": "F3", "position": [0, 0, 4]}]},
  {"name": "Props", "children": [
    {"name": "Heli"}, {"name": "Soldiers", "active": false}, {"name": "StoryCam"}, {"name": "Island", "active": false},
    {"name": "Aircraft"}, {"name": "Splash", "active": false}, {"name": "Smoke", "active": false}]},
  {"name": "UI", "children": [
    {"name": "Backdrop"},
    {"name": "Fade", "active": false, "components": [{"class": "ClipPlayer", "clip": "fadeAnimation",
      "clips": ["fadeAnimation"], "playAutomatically": false}]},
    {"name": "Strip", "active": false, "children": [
      {"name": "Line", "components": [{"class": "Text"}, {"class": "Typer", "UIText": "UI/Strip/Line:Text"},
                                      {"class": "NextBtnEnabler", "NextBtn": "UI/Strip/Next"}]},
      {"name": "Next", "components": [{"class": "Image", "enabled": false}, {"class": "Button", "enabled": false,
        "onClick": [{"target": "Story", "class": "AnimationManager", "op": "Communications"}]}]}]}]},
  {"name": "Story", "components": [{"class": "AnimationManager", "Strip": "UI/Strip", "Strip_text": "UI/Strip/Line:Text",
    "Fade_Obj": "UI/Fade", "HeliObj": "Props/Heli", "Bg_Fade": "UI/Backdrop", "SoldierGroup": "Props/Soldiers",
    "Soldier_Cam": "Props/StoryCam", "NextBtn": "UI/Strip/Next", "GameController_": "Controller", "Player_": "Player",
    "Player_Pos": ["Points/P0", "Points/P1", "Points/P2", "Points/P3"],
    "Duplicate_Player_Pos": ["Points/F0", "Points/F1", "Points/F2", "Points/F3"], "DuplicatePlayer": "Figure",
    "Rafter": "Raft", "RafterCam": "Raft/Cam", "Plane_Water_Particles": ["Props/Splash", "Props/Smoke"],
    "island_body": "Props/Island", "Aircraft": "Props/Aircraft"}]}]})";

struct Story {
    SurvivalWorld w;
    AnimationManager* story = nullptr;

    explicit Story(int mission) {
        // Written before the load, because the story's first frame already depends on the mission.
        engine::PlayerPrefs::setInt("Level_survival", mission);
        engine::PlayerPrefs::setInt("tutorial", 1);
        w.load(kScene);
        w.rt.frame();
        started = now();
        story = w.get<AnimationManager>("Story");
    }
    float started = 0;  // game time of the story's first frame
    static float now() { return engine::Time::timeSinceLevelLoad(); }
    engine::Button* next() { return w.get<engine::Button>("UI/Strip/Next"); }
    std::string line() { return w.get<engine::Text>("UI/Strip/Line")->text; }
    float fadeSpeed() { return w.get<engine::ClipPlayer>("UI/Fade")->speedOf("fadeAnimation"); }
    // Waits for NEXT to come back, as a player does, and presses it.
    bool pressNext(float limit = 10) {
        // The limit is in game seconds. If it runs out, NEXT is still disabled and the click
        // reports failure, which is how a caller learns of the timeout.
        const float from = now();
        while (!next()->enabled() && now() - from < limit) w.rt.frame();
        return next()->click();
    }
    // Presses NEXT once per line; true when every press found NEXT back in time.
    bool pressThroughStory() {
        // The first N - 1 presses each bring up another line and the Nth closes the strip, so the
        // count has to equal the number of lines.
        for (size_t k = 0; k < story->msgs.size(); ++k)
            if (!pressNext()) return false;
        return true;
    }
    [[nodiscard]] engine::Vector3 at(const std::string& path) { return w.obj(path)->transform()->position(); }
};
}  // namespace

TEST(AnimationManager, EachMissionShowsItsFirstLineAtTheEndOfItsFadeFromItsStartPoints) {
    // The figure and player fields are indices into the two sets of start points; mission 6, for
    // example, has the figure at F2 and the player at P0.
    struct Case {
        int mission;
        float firstLine;
        int figure, player;
        size_t lines;
    };
    // Mission 1 waits 19.92 s for its first line because its crash intro plays first; the others
    // wait 2 s.
    const Case cases[] = {{1, 19.92f, 0, 0, 7}, {2, 2, 1, 1, 2}, {3, 2, 2, 2, 2}, {4, 2, 3, 3, 2}, {5, 2, 3, 3, 2},
                          {6, 2, 2, 0, 2},      {7, 2, 2, 0, 3}, {8, 2, 2, 0, 3}, {9, 2, 2, 0, 3}, {10, 2, 2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        Story s(c.mission);
        ASSERT_EQ(s.story->msgs, AnimationManager::storyLines(c.mission));
        EXPECT_EQ(s.story->msgs.size(), c.lines);
        EXPECT_EQ(s.at("Figure"), s.at("Points/F" + std::to_string(c.figure)));
        EXPECT_EQ(s.at("Player"), s.at("Points/P" + std::to_string(c.player)));
        // Of the figure's points only F2 is turned, so missions 3 and 6 to 10 are the ones where
        // this can tell a copied rotation from an untouched one.
        EXPECT_EQ(s.w.obj("Figure")->transform()->rotation(),
                  s.w.obj("Points/F" + std::to_string(c.figure))->transform()->rotation());
        EXPECT_EQ(s.story->IsRafterLevel, c.mission == 6);
        // Stopping 0.02 s early proves that the line does not come too soon. Single frames then
        // find the one in which the strip appears, and give up 0.1 s after it was due.
        s.w.run(c.firstLine - 0.02f);
        EXPECT_FALSE(s.w.shown("UI/Strip"));
        while (!s.w.shown("UI/Strip") && s.now() - s.started < c.firstLine + 0.1f) s.w.rt.frame();
        EXPECT_NEAR(s.now() - s.started, c.firstLine, 0.02f);  // within the frame the last wait ends in
        // In the frame that opens the strip the typer has put down one character, so only the
        // line's first letter is there.
        EXPECT_EQ(s.line(), s.story->msgs[0].substr(0, 1));
        EXPECT_FALSE(s.next()->enabled());
        EXPECT_FALSE(s.w.shown("Controller"));
    }
}

TEST(AnimationManager, TheCrashIntroShowsTheCrashTheIslandAndTheSoldiersInTurn) {
    Story s(1);
    EXPECT_TRUE(s.w.shown("UI/Fade"));
    EXPECT_FLOAT_EQ(s.fadeSpeed(), 0.45f);
    // The checks fall at 4.9, 4.95, 5.95, 6.95 and 17.95 s. Splash and smoke come first, then the
    // fade runs backwards at a negative speed, then the island takes over from the aircraft, and
    // last the soldiers take over from the island. The changing fade speed marks the stage the
    // intro has reached.
    s.w.run(4.9);
    EXPECT_FALSE(s.w.shown("Props/Splash"));
    s.w.run(0.05);
    EXPECT_TRUE(s.w.shown("Props/Splash") && s.w.shown("Props/Smoke"));
    s.w.run(1);
    EXPECT_FLOAT_EQ(s.fadeSpeed(), -0.5f);
    EXPECT_FALSE(s.w.shown("Props/Island"));
    s.w.run(1);
    EXPECT_FLOAT_EQ(s.fadeSpeed(), 0.3f);
    EXPECT_TRUE(s.w.shown("Props/Island"));
    EXPECT_FALSE(s.w.shown("Props/Aircraft"));
    s.w.run(11);
    EXPECT_FALSE(s.w.shown("Props/Island"));
    EXPECT_TRUE(s.w.shown("Props/Soldiers"));
    EXPECT_FALSE(s.w.shown("Props/Heli") || s.w.shown("UI/Backdrop"));
    EXPECT_FLOAT_EQ(s.fadeSpeed(), 0.6f);
}

TEST(AnimationManager, TheNthNextOfNLinesEndsTheStoryAndHalfASecondLaterThePlayerIsLive) {
    Story s(8);
    // Stops one press short of the end, since the final press closes the strip and leaves no next
    // line to compare.
    for (size_t k = 0; k + 1 < s.story->msgs.size(); ++k) {
        ASSERT_TRUE(s.pressNext()) << "NEXT did not come back for line " << k + 1;
        EXPECT_TRUE(s.w.shown("UI/Strip"));
        EXPECT_EQ(s.line(), s.story->msgs[k + 1].substr(0, 1));
    }
    // Gives the typer time to finish the 45 characters of the last line, so that the full text can
    // be compared.
    s.w.run(3);
    EXPECT_EQ(s.line(), "Go & kill wild bear otherwise it will attack.");
    ASSERT_TRUE(s.pressNext());
    EXPECT_FALSE(s.w.shown("UI/Strip"));
    // 0.48 s lies just inside the half-second pause and the next 0.04 s goes past it. Until then
    // the figure and the story camera stay on view.
    s.w.run(0.48);
    EXPECT_FALSE(s.w.shown("Controller"));
    EXPECT_TRUE(s.w.shown("Figure") && s.w.shown("Props/StoryCam"));
    s.w.run(0.04);
    EXPECT_TRUE(s.w.shown("Controller"));
    EXPECT_TRUE(s.w.shown("Player"));
    EXPECT_FALSE(s.w.shown("Figure") || s.w.shown("Props/StoryCam") || s.w.shown("Raft"));
    EXPECT_FALSE(s.w.get<GameController_sur>("Controller")->IsRafterLevel);
}

TEST(AnimationManager, SkipDuringTheIslandShotHandsOverAtOnceAndLeavesTheShotWhereItWas) {
    Story s(1);
    s.w.run(10);
    ASSERT_TRUE(s.w.shown("Props/Island"));
    // No frame runs between this call and the checks, so Skip() has to make the whole handover
    // itself.
    s.story->Skip();
    EXPECT_TRUE(s.w.shown("Controller"));
    EXPECT_TRUE(s.w.shown("Player"));
    EXPECT_TRUE(s.w.shown("Props/Soldiers") && s.w.shown("UI/Fade"));
    EXPECT_FALSE(s.w.shown("Props/Heli") || s.w.shown("UI/Backdrop") || s.w.shown("Figure") ||
                 s.w.shown("Props/StoryCam"));
    EXPECT_FLOAT_EQ(s.fadeSpeed(), 0.5f);
    // Brings the time to 25 s, past the 17.95 s by which the island would have gone and the 19.92
    // s at which the first line was due. An intro still running would have changed both.
    s.w.run(15);
    EXPECT_TRUE(s.w.shown("Props/Island"));  // the intro stopped where it stood
    EXPECT_FALSE(s.w.shown("UI/Strip"));
    // No line was ever begun, so the index still has its starting value.
    EXPECT_EQ(s.story->i, -1);
}

TEST(AnimationManager, TheRaftMissionEndsItsStoryWithTheRaftAndItsCameraAndAFlaggedController) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "by SKIP" : "by NEXT");
        Story s(6);
        if (skip) {
            s.w.run(1);
            s.story->Skip();
        } else {
            // Returns once the last line is dismissed. The loop below then stops in the very frame
            // that switches the controller on, because one more frame could start it and
            // hasStarted() would no longer be false.
            ASSERT_TRUE(s.pressThroughStory());
            while (!s.w.shown("Controller") && s.now() < 20) s.w.rt.frame();
        }
        auto* controller = s.w.get<GameController_sur>("Controller");
        ASSERT_TRUE(s.w.shown("Controller"));
        EXPECT_FALSE(controller->hasStarted());  // flagged before its first frame
        EXPECT_TRUE(controller->IsRafterLevel);
        EXPECT_TRUE(s.w.shown("Raft") && s.w.shown("Raft/Cam"));
        // On the raft mission the raft takes the player's place, so the player's own object stays
        // hidden.
        EXPECT_FALSE(s.w.shown("Player") || s.w.shown("Figure") || s.w.shown("Props/StoryCam"));
    }
}

TEST(AnimationManager, OutsideTheTenMissionsOnlySkipLeadsOn) {
    // The values just below and just above the valid range of 1 to 10.
    for (int mission : {0, 11}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        Story s(mission);
        // Longer than the 19.92 s that mission 1 needs for its first line, so a strip that is
        // still hidden is not merely late.
        s.w.run(25);
        EXPECT_TRUE(s.story->msgs.empty());
        EXPECT_FALSE(s.w.shown("UI/Strip") || s.w.shown("UI/Fade") || s.w.shown("Controller"));
        EXPECT_TRUE(s.w.shown("Props/Heli"));
        s.story->Skip();
        EXPECT_TRUE(s.w.shown("Controller") && s.w.shown("Player"));
    }
}

TEST(AnimationManager, ItsOwnEnablerBringsNextBackHalfASecondLater) {
    Story s(2);
    // Called at the start of mission 2, whose first line is 2 s away. The strip is still closed,
    // so its own enabler cannot be what brings NEXT back within the 0.52 s measured here.
    s.story->Next_Btn_Enabler();
    EXPECT_EQ(s.w.traced("enable"), 1);
    s.w.run(0.45);
    EXPECT_FALSE(s.next()->enabled());
    // Crosses the half-second mark, by which the button and its image must both be enabled; the
    // scene starts them disabled.
    s.w.run(0.07);
    EXPECT_TRUE(s.next()->enabled() && s.w.get<engine::Image>("UI/Strip/Next")->enabled());
}
