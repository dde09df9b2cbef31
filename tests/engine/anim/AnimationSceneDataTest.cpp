/*
 * Loads animation and audio assets from JSON files and a scene from JSON text, then checks that
 * the components found their assets by name and act on them. The fixture writes the asset folder,
 * a ContentLibrary reads it, and loadSceneText returns either a scene to hand to the Runtime or
 * null with an error text. The first test plays the loaded controller through its states; the
 * second expects the load to be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Counts calls made by name from clip events, which makes event delivery visible to the test.
class Steps : public Component {
public:
    int steps = 0;
    void footStep() { ++steps; }
};

class AnimationSceneData : public ::testing::Test {
protected:
    TempFolder temp{"tendays-anim"};
    // Initialised from temp, so it must stay declared after it.
    fs::path root = temp.path();
    void SetUp() override {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "assets");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a test creates its library.
        std::ofstream(root / "assets/player.json") << R"({"assets": [
            {"type": "AnimationClip", "name": "walk", "length": 1, "wrapMode": "Loop",
             "events": [{"time": 0.25, "op": "footStep"}, {"time": 0.75, "op": "footStep"}]},
            {"type": "AnimationClip", "name": "fadeAnimation", "length": 0.5},
            {"type": "AudioClip", "name": "step1", "length": 0.3},
            {"type": "AnimatorController", "name": "Player", "defaultState": "Idle",
             "parameters": [{"name": "Speed", "type": "Float"}, {"name": "die", "type": "Trigger"}],
             "states": [{"name": "Idle", "loop": true}, {"name": "Walk", "clip": "walk"}, {"name": "Die", "length": 2}],
             "transitions": [
                {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
                {"from": "Any", "to": "Die", "conditions": [{"parameter": "die", "mode": "If"}],
                 "canTransitionToSelf": false}]}]})";
    }
};
}  // namespace

// Registration is what lets the scene text name the class Steps and the walk events name the
// operation footStep.
REGISTER_CLASS(Steps, engine::Component) { op("footStep", &Steps::footStep); }

TEST_F(AnimationSceneData, ControllersClipsAndSourcesComeFromAssetFiles) {
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadSceneText("Main", R"({"objects": [
        {"name": "Player", "components": [
            {"class": "Steps"},
            {"class": "AudioSource", "clip": "step1"},
            {"class": "Animator", "controller": "Player", "applyRootMotion": true}]},
        {"name": "Fade", "components": [{"class": "ClipPlayer", "clip": "fadeAnimation"}]}]})",
                                     "Main.json", error);
    // Stops the test on a failed load, since the scene is moved and dereferenced below.
    ASSERT_TRUE(scene) << error;
    rt.setScene(std::move(scene));
    GameObject* player = rt.scene().findByPath("Player");
    auto* anim = player->getComponent<Animator>();
    EXPECT_TRUE(anim->applyRootMotion);
    // No frame has run yet: the default state and the automatic start of the Fade clip are in
    // place as soon as the scene is set.
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(player->getComponent<AudioSource>()->clip->length, 0.3f);
    EXPECT_TRUE(rt.scene().findByPath("Fade")->getComponent<ClipPlayer>()->isPlaying("fadeAnimation"));

    anim->setFloat("Speed", 1);
    rt.frame();
    EXPECT_EQ(anim->currentState(), "Walk");
    rt.frames(120);  // two seconds of a looping walk with two steps a loop
    // The events at 0.25 and 0.75 lie well away from the loop point, so rounding in the summed
    // frame times cannot add or lose a step.
    EXPECT_EQ(player->getComponent<Steps>()->steps, 4);
    anim->setTrigger("die");
    rt.frames(3);
    EXPECT_EQ(anim->currentState(), "Die");
}

TEST_F(AnimationSceneData, BrokenControllerIsRefusedWithTheObjectPath) {
    // The exit time makes the transition valid apart from its target, so the missing Gallop state
    // is what the error reports.
    std::ofstream(root / "assets/broken.json") << R"({"assets": [
        {"type": "AnimatorController", "name": "Horse", "states": [{"name": "Idle"}],
         "transitions": [{"from": "Idle", "to": "Gallop", "hasExitTime": true}]}]})";
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadSceneText("Main", R"({"objects": [{"name": "horse", "components": [
        {"class": "Animator", "controller": "Horse"}]}]})",
                                     "Main.json", error);
    EXPECT_FALSE(scene);
    // The message leads from the object path through component and field to the controller name
    // and the transition, counted from zero.
    EXPECT_NE(error.find("horse: Animator.controller: 'Horse': transitions[0]: to state 'Gallop' does not exist"),
              std::string::npos)
        << error;
}
