/*
 * Enters a glider pick-up three times, once with an untagged collider and twice with the player's,
 * and compares the broadcasts with the manager's total. The handler is called directly, so the
 * second entry happens even though the first has already hidden the glider.
 */
#include "survival/ObjectiveTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "survival/SurvivalLevelsManager.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

TEST(ObjectiveTrigger, TheGliderCountsOnceAndReportsOnEveryEntry) {
    SurvivalWorld w;
    engine::PlayerPrefs::setInt("tutorial", 1);
    w.load(kControllerScene);
    w.obj("Manager/Level1")->setActive(true);
    w.rt.frame();
    std::vector<std::pair<std::string, int32_t>> seen;
    // Only its address matters: it is the key under which the handler is added and later removed.
    int token = 0;
    SurvivalLevelsManager::ObjectiveType_Name_Event.add(&token, [&](std::string n, int32_t c) { seen.emplace_back(n, c); });
    auto* pickUp = w.get<ObjectiveTrigger>("Manager/Level1/GliderPickUp");
    pickUp->onTriggerEnter(*w.get<engine::Collider>("Stranger"));
    EXPECT_TRUE(seen.empty());
    pickUp->onTriggerEnter(*w.get<engine::Collider>("Visitor"));
    EXPECT_FALSE(w.get<engine::MeshRenderer>("Manager/Level1/GliderPickUp")->enabled());
    EXPECT_FALSE(w.shown("Manager/Level1/GliderPickUp/Glider"));
    EXPECT_FALSE(w.shown("Manager/Level1/GliderPickUp/GliderMarker"));
    EXPECT_TRUE(w.shown("Manager/Level1/GliderPickUp"));
    pickUp->onTriggerEnter(*w.get<engine::Collider>("Visitor"));
    // The handler refers to the local seen, and the static event outlives this test, so it is
    // taken off before the test ends.
    SurvivalLevelsManager::ObjectiveType_Name_Event.remove(&token);
    // Both entries report a total of 1: the second repeats the broadcast without counting another
    // glider.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int32_t>>{{"Glider", 1}, {"Glider", 1}}));
    EXPECT_EQ(w.get<SurvivalLevelsManager>("Manager")->total_Glider, 1);
}
