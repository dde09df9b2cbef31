/*
 * Sends colliders into two building sites and checks what the level manager spends, counts and
 * broadcasts. SiteWorld switches the sites on and records the broadcasts. Each test then fills the
 * manager's counters by hand and calls the trigger handler through enter, so the outcome does not
 * depend on a physics step.
 */
#include "survival/Huts.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "survival/SurvivalLevelsManager.h"
#include "tests/survival/SurvivalWorld.h"

using engine::PlayerPrefs;
using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

namespace {
struct SiteWorld : SurvivalWorld {
    SiteWorld() {
        PlayerPrefs::setInt("tutorial", 1);
        load(kControllerScene);
        // Both sites are inactive in the scene text, so they are switched on before the first
        // frame runs.
        obj("Sites/Hut")->setActive(true);
        obj("Sites/Stove")->setActive(true);
        rt.frame();
        manager = get<SurvivalLevelsManager>("Manager");
        SurvivalLevelsManager::ObjectiveType_Name_Event.add(this, [this](std::string n, int32_t c) { seen.emplace_back(n, c); });
    }
    // The event is static and outlives this world; the handler writes to seen, so it has to come
    // off before the members are destroyed.
    ~SiteWorld() { SurvivalLevelsManager::ObjectiveType_Name_Event.remove(this); }
    void enter(const std::string& site, const std::string& who) {
        get<Huts>(site)->onTriggerEnter(*obj(who)->getComponent<engine::Collider>());
    }
    SurvivalLevelsManager* manager = nullptr;
    std::vector<std::pair<std::string, int32_t>> seen;
};
}  // namespace

TEST(Huts, ShelterIsBuiltForGoodWithAWoodAndAStone) {
    SiteWorld w;
    w.manager->Total_Woods = 3;
    w.enter("Sites/Hut", "Visitor");  // no stone: the notice, nothing built
    EXPECT_TRUE(w.shown("HUD/NeedStone"));
    EXPECT_FALSE(w.shown("HUD/NeedWood"));
    EXPECT_FALSE(w.shown("Sites/Hut/Roof"));
    EXPECT_TRUE(w.get<Huts>("Sites/Hut")->enabled());

    w.manager->Total_Stones = 1;
    w.enter("Sites/Hut", "Stranger");  // only the player builds
    EXPECT_EQ(w.manager->Total_Stones, 1);
    w.enter("Sites/Hut", "Visitor");
    EXPECT_TRUE(w.shown("Sites/Hut/Roof"));
    EXPECT_FALSE(w.shown("Sites/Hut/mapMarker"));
    EXPECT_FALSE(w.get<engine::SphereCollider>("Sites/Hut")->enabled());
    EXPECT_FALSE(w.get<engine::MeshRenderer>("Sites/Hut")->enabled());
    EXPECT_FALSE(w.get<Huts>("Sites/Hut")->enabled());
    EXPECT_EQ(w.manager->Total_Woods, 2);
    EXPECT_EQ(w.manager->Total_Stones, 0);
    EXPECT_EQ(w.seen, (std::vector<std::pair<std::string, int32_t>>{{"shelter", 1}}));
    // Three entries leave two traces, matching the Visitor's two: the one that lacked a stone and
    // the one that built.
    EXPECT_EQ(w.traced("coliddde"), 2);
}

TEST(Huts, StoveSiteCountsAStove) {
    SiteWorld w;
    w.manager->Total_Woods = 1;
    w.manager->Total_Stones = 1;
    w.enter("Sites/Stove", "Visitor");
    EXPECT_TRUE(w.shown("Sites/Stove/Fire"));
    EXPECT_FALSE(w.get<engine::BoxCollider>("Sites/Stove")->enabled());
    EXPECT_EQ(w.manager->Total_stoves, 1);
    // The stove site's JSON leaves isHutBuild unset, and that is what sends the count to stoves
    // instead of huts.
    EXPECT_EQ(w.manager->Total_Huts, 0);
    EXPECT_EQ(w.seen, (std::vector<std::pair<std::string, int32_t>>{{"stove", 1}}));
}
