/*
 * Plays timed story scenes in a simulated survival world and checks what is visible, animated or
 * loaded as the seconds pass. The fixture adds endings, an intro and a gate to the shared
 * controller scene; the endings start inactive, so their clocks begin only when a test switches
 * them on, while the intro runs from the load. Run times add up within a test, so changing one
 * step moves the later checks against their deadlines.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "story/AnimControl.h"
#include "story/AnimPlayer.h"
#include "story/FirstAnim.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::kControllerScene;
using survival_test::SurvivalWorld;
using survival_test::withObjects;

namespace {
const std::string kScene = withObjects(kControllerScene, R"(
  {"name": "Ending", "active": false, "components": [{"class": "AnimPlayer", "game_": "Controller",
    "Fad_Obj_Anim": "UI/Fade:ClipPlayer", "obj": "Reveal", "obj2": "Reveal2"}]},
  {"name": "BareEnding", "active": false, "components": [{"class": "AnimPlayer", "game_": "Controller",
    "Fad_Obj_Anim": "UI/Fade:ClipPlayer"}]},
  {"name": "Reveal", "active": false, "components": [{"class": "ClipPlayer", "clip": "blood", "enabled": false}]},
  {"name": "Reveal2", "active": false},
  {"name": "Intro", "components": [{"class": "FirstAnim", "game_contr": "Game"}]},
  {"name": "Game", "active": false},
  {"name": "Gate", "components": [{"class": "Animator", "controller": "Gate"}, {"class": "AnimControl", "paramName": "open"}]},
  {"name": "Stone", "components": [{"class": "AnimControl", "paramName": "open"}]})");

struct CutScenes : ::testing::Test {
    SurvivalWorld w;
    void SetUp() override {
        auto gate = std::make_shared<engine::AnimatorController>();
        gate->name = "Gate";
        engine::AnimatorParameter open;
        open.name = "open";
        open.type = engine::AnimatorParameterType::Bool;
        gate->parameters.push_back(open);
        // The controller is registered before the scene loads, because the Gate object's Animator
        // refers to it by name.
        w.lib.addAsset("AnimatorController", gate);
        engine::PlayerPrefs::setInt("tutorial", 1);
        w.load(kScene);
        w.rt.frame();
        // A known length of 2 s gives the reverse-playback check in the first test a fixed end to
        // measure from.
        w.get<engine::ClipPlayer>("UI/Fade")->state("fadeAnimation")->clip->length = 2;
    }
    float fadeSpeed() { return w.get<engine::ClipPlayer>("UI/Fade")->speedOf("fadeAnimation"); }
};
}  // namespace

TEST_F(CutScenes, AnEndingFadesInOnWhatItRevealsThenCompletesTheMission) {
    w.obj("UI/Main")->setActive(true);
    w.obj("Ending")->setActive(true);
    w.rt.frame();
    EXPECT_FALSE(w.shown("UI/Main") || w.shown("UI/General") || w.shown("Player"));
    w.run(0.12);
    EXPECT_TRUE(w.shown("UI/Fade"));
    EXPECT_FLOAT_EQ(fadeSpeed(), -0.5f);
    // Even if the clip had run backwards for the whole 0.12 s at speed 0.5, it would have lost
    // only 0.06 s and stand near 1.94, so a value above 1.9 shows that it started at its end
    // rather than at 0.
    EXPECT_GT(w.get<engine::ClipPlayer>("UI/Fade")->timeOf("fadeAnimation"), 1.9f);  // from its end
    w.run(1.1);
    EXPECT_FLOAT_EQ(fadeSpeed(), 0.3f);
    EXPECT_TRUE(w.shown("Reveal"));
    EXPECT_FALSE(w.get<engine::ClipPlayer>("Reveal")->enabled() || w.shown("Reveal2"));
    w.run(2);
    EXPECT_TRUE(w.get<engine::ClipPlayer>("Reveal")->enabled() && w.shown("Reveal2"));
    w.run(4.8);
    EXPECT_FALSE(w.shown("UI/Fail"));
    EXPECT_TRUE(w.loads.empty());
    w.run(5.7);  // 8.1 s of cinematic, then the completion's 5.5 s
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(engine::PlayerPrefs::getString("LevelEnd"), "complete");
}

TEST_F(CutScenes, AnEndingWithNothingToRevealKeepsItsTiming) {
    w.obj("BareEnding")->setActive(true);
    w.rt.frame();
    // The ending without reveal objects must still take 8.1 + 5.5 = 13.6 s: nothing is loaded at
    // 13.5 s, and LevelEnd is loaded by 13.7 s.
    w.run(13.5);
    EXPECT_TRUE(w.loads.empty());
    w.run(0.2);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
}

TEST_F(CutScenes, TheIntroSwitchesToTheGameAfterTwelveSeconds) {
    // The intro is active from the load, so its 12 s are already running; the checks fall at about
    // 11.95 s and 12.02 s.
    w.run(11.95);
    EXPECT_FALSE(w.shown("Game"));
    EXPECT_TRUE(w.shown("Intro"));
    w.run(0.07);
    EXPECT_TRUE(w.shown("Game"));
    EXPECT_FALSE(w.shown("Intro"));
}

TEST_F(CutScenes, AnimControlSetsItsParameterOneSecondAfterItIsAsked) {
    auto* gate = w.get<engine::Animator>("Gate");
    w.get<AnimControl>("Gate")->delay();
    w.run(0.95);
    EXPECT_FALSE(gate->getBool("open"));
    w.run(0.07);
    EXPECT_TRUE(gate->getBool("open"));

    w.get<AnimControl>("Stone")->delay();  // no state machine: reported, nothing else
    w.run(1.1);
    bool reported = false;
    // Only the object and class names are searched for, so the rest of the message can be reworded
    // freely.
    for (const auto& l : engine::Log::lines()) reported = reported || l.find("Stone:AnimControl") != std::string::npos;
    EXPECT_TRUE(reported);
}
