/*
 * Holds number keys down in a scene with a single ReloadLvl component and checks which scene it
 * asks for. The keys count down through the build list: 0 gives entry 0, 9 gives entry 1, and so
 * on to 5 for entry 5.
 */
#include "training/ReloadLvl.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/training/TrainingWorld.h"

using training_test::TrainingWorld;

TEST(ReloadLvl, NumberKeysLoadTheFirstSixScenesOfTheBuild) {
    struct Case {
        std::vector<const char*> keys;  // held together
        const char* scene;
    };
    const Case cases[] = {
        {{"0"}, "Boot"}, {{"9"}, "Home"}, {{"8"}, "ModeSelection"}, {{"7"}, "LevelSelection_Survival"},
        {{"6"}, "LevelSelection_Training"}, {{"5"}, "LevelSelection_Driving"},
        {{"5", "9"}, "Home"},  // the first key of 0, 9, 8, 7, 6, 5 wins
    };
    for (const Case& c : cases) {
        TrainingWorld w;
        w.load(R"({"objects": [{"name": "Dev", "components": [{"class": "ReloadLvl"}]}]})");
        w.rt.frame();
        // A frame without keys comes first, so a load seen later is owed to the key.
        EXPECT_TRUE(w.loads.empty());
        for (const char* k : c.keys) engine::Input::setKey(k, true);
        // Held for two frames yet loaded once: the recorded load brings up an empty scene, and the
        // component is gone with the old one.
        w.rt.frames(2);
        for (const char* k : c.keys) engine::Input::setKey(k, false);
        EXPECT_EQ(w.loads, std::vector<std::string>{c.scene}) << c.keys[0];
    }
}

TEST(ReloadLvl, OtherKeysAndHeldKeysLoadNothing) {
    TrainingWorld w;
    w.load(R"({"objects": [{"name": "Dev", "components": [{"class": "ReloadLvl"}]}]})");
    engine::Input::setKey("4", true);
    engine::Input::setKey("E", true);
    w.rt.frames(3);
    engine::Input::setKey("4", false);
    engine::Input::setKey("E", false);
    EXPECT_TRUE(w.loads.empty());
}
