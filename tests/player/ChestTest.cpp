/*
 * Puts a chest with three named clips and a loot template into an empty scene, runs a single
 * frame, and checks the open state, the number of loot copies and where they land.
 */
#include "player/Chest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/scene/ContentLibrary.h"
#include "tests/player/PlayerWorld.h"

TEST(Chest, OpensOnItsFirstFrameAndScattersOneToNineLootAroundItselfOnce) {
    // The amount and the spots depend on the random sequence, so twelve seeds, each with a fresh
    // world, try different outcomes.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::seed(seed);
        player_test::PlayerWorld w(R"({"objects": []})");
        engine::GameObject* o = w.rt.scene().createObject("Chest");
        o->transform()->setPosition({5, 2, -3});
        auto* clips = o->addComponent<engine::ClipPlayer>();
        for (const char* name : {"chestIdle", "chestOpen", "chestClose"}) {
            auto clip = std::make_shared<engine::AnimationClip>();
            clip->name = name;
            clips->addClip(clip, name);
        }
        auto* chest = o->addComponent<Chest>();
        chest->loot = std::make_shared<engine::ObjectTemplate>();
        chest->loot->data = std::make_shared<const nlohmann::json>(nlohmann::json{{"name", "Gold"}});
        w.rt.frame();
        EXPECT_TRUE(chest->empty);
        EXPECT_TRUE(clips->isPlaying("chestOpen"));
        ASSERT_GE(chest->goldCount, 1);
        ASSERT_LE(chest->goldCount, 9);
        int gold = 0;
        for (engine::GameObject* g : w.rt.scene().roots()) {
            // Matching by prefix also counts copies whose names have something appended.
            if (g->name.rfind("Gold", 0) != 0) continue;
            ++gold;
            engine::Vector3 p = g->transform()->position();
            EXPECT_EQ(p.y, 2.0f);
            // Loot stays at the chest's height and within 4 units of it; the extra 1e-4 absorbs
            // rounding.
            EXPECT_LE(engine::Vector3::distance(p, {5, 2, -3}), 4.0f + 1e-4f);
        }
        EXPECT_EQ(gold, chest->goldCount);
        w.rt.frames(3);
        // The roots are the loot and the chest itself, so this count grows if a later frame
        // scatters loot again.
        EXPECT_EQ(static_cast<int>(w.rt.scene().roots().size()), gold + 1);
    }
}
