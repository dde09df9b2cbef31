/*
 * Calls an objective point's trigger handler directly, with an untagged collider and then twice
 * with one tagged Player, and follows the ending through to the scene load.
 */
#include "survival/GeneralObjectivePoint.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

TEST(GeneralObjectivePoint, EveryEntryOfThePlayerStartsTheEnding) {
    SurvivalWorld w;
    engine::PlayerPrefs::setInt("tutorial", 1);
    w.load(kControllerScene);
    w.obj("Manager/Level1")->setActive(true);
    w.rt.frame();
    auto* point = w.get<GeneralObjectivePoint>("Manager/Level1/CavePoint");
    point->onTriggerEnter(*w.get<engine::Collider>("Stranger"));
    EXPECT_EQ(w.traced("coliddde"), 0);
    point->onTriggerEnter(*w.get<engine::Collider>("Visitor"));
    w.run(1);
    point->onTriggerEnter(*w.get<engine::Collider>("Visitor"));
    EXPECT_EQ(w.traced("coliddde"), 2);
    EXPECT_TRUE(w.shown("Manager/Level1/CavePoint"));
    // With the 60 frames above this makes 336 frames since the first entry; one load in the list
    // means the second entry brought no second one.
    w.run(4.6);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
    EXPECT_EQ(engine::PlayerPrefs::getString("LevelEnd"), "complete");
}
