/*
 * Calls the zone's trigger handlers directly and checks how the energy bar drains, how often the
 * mission fails and when the fade plays. The energy is simply the x scale of the bar object, so
 * the tests read it from the transform. A collider without the "Player" tag takes part in both
 * tests and must have no effect.
 */
#include "player/Life_Reduce.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "tests/survival/SurvivalWorld.h"

namespace {
struct Zone : survival_test::SurvivalWorld {
    Life_Reduce* zone = nullptr;
    engine::Collider* player = nullptr;
    engine::Collider* stranger = nullptr;
    Zone() {
        // The bar starts at 0.15 and each stay takes 0.05, so three calls empty it. The fade clip
        // does not start by itself, so if it plays, the trigger started it.
        load(R"({"objects": [
          {"name": "Energy", "scale": [0.15, 1, 1]},
          {"name": "Zone", "components": [{"class": "BoxCollider", "isTrigger": true},
            {"class": "Life_Reduce", "Life_bar": "Energy", "value": 0.05}]},
          {"name": "Runner", "tag": "Player", "components": [{"class": "BoxCollider"}]},
          {"name": "Other", "components": [{"class": "BoxCollider"}]},
          {"name": "FadImage", "components": [{"class": "ClipPlayer", "clip": "fadeAnimation",
            "clips": ["fadeAnimation"], "playAutomatically": false}]}]})",
             "GamePlay_Train");
        rt.frame();
        zone = get<Life_Reduce>("Zone");
        player = get<engine::BoxCollider>("Runner");
        stranger = get<engine::BoxCollider>("Other");
    }
    float energy() { return obj("Energy")->transform()->localScale().x; }
};
}  // namespace

TEST(Life_Reduce, TheDrainFailsTheMissionTwiceAndThenNoMore) {
    Zone z;
    z.zone->onTriggerStay(*z.stranger);
    EXPECT_FLOAT_EQ(z.energy(), 0.15f);
    z.zone->onTriggerStay(*z.player);
    EXPECT_FLOAT_EQ(z.energy(), 0.1f);
    // 0.15 - 0.05 = 0.1 does not yet count as a failure; the energy has to fall below 0.1.
    EXPECT_EQ(z.traced("over---"), 0);
    z.zone->onTriggerStay(*z.player);  // 0.05: below 0.1
    EXPECT_EQ(z.traced("over---"), 1);
    z.zone->onTriggerStay(*z.player);  // 0
    EXPECT_EQ(z.traced("over---"), 2);
    // On an empty bar further stays neither report another failure nor push the scale below zero.
    for (int i = 0; i < 5; ++i) z.zone->onTriggerStay(*z.player);
    EXPECT_EQ(z.traced("over---"), 2);
    EXPECT_NEAR(z.energy(), 0.0f, 1e-6f);
}

TEST(Life_Reduce, ThePlayerEnteringPlaysTheFadeFoundByName) {
    Zone z;
    auto* fade = z.get<engine::ClipPlayer>("FadImage");
    z.zone->onTriggerEnter(*z.stranger);
    EXPECT_FALSE(fade->isPlaying());
    z.zone->onTriggerEnter(*z.player);
    EXPECT_TRUE(fade->isPlaying());
}
