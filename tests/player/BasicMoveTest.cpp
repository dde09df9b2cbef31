/*
 * Sends an agent across a field with a wall between it and its goal, then checks the remaining
 * distance, the final position and the "Run" flag at the start and at the end.
 */
#include "player/BasicMove.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/nav/NavFixtures.h"

using engine::Vector3;

TEST(BasicMove, WalksToItsDestinationAndStopsRunningThere) {
    // The second pass adds no Animator, so the walk must work without one.
    for (bool animated : {true, false}) {
        navtest::GeometryFeed feed(navtest::fieldWithWall());
        engine::Runtime rt;
        auto scene = std::make_unique<engine::Scene>("Field");
        engine::GameObject* goal = scene->createObject("Goal");
        goal->transform()->setPosition({8, 0, 0});
        engine::GameObject* soldier = scene->createObject("Soldier");
        soldier->transform()->setPosition({-8, 0, 0});
        soldier->addComponent<engine::NavAgent>();
        auto* anim = animated ? soldier->addComponent<engine::Animator>() : nullptr;
        auto* move = soldier->addComponent<BasicMove>();
        move->Destination_ = goal->transform();
        rt.setScene(std::move(scene));
        rt.frame();
        if (anim) {
            EXPECT_TRUE(anim->getBool("Run"));
        }
        rt.frames(3);
        // The straight line from x -8 to x 8 is already 16 units, so after four frames well over
        // 10 must remain.
        EXPECT_GT(move->dist, 10);  // round the wall
        // 900 frames are 15 seconds at 60 a second, time enough for the detour.
        rt.frames(60 * 15);
        const Vector3 p = soldier->transform()->position();
        EXPECT_NEAR(p.x, 8, 0.05f) << (animated ? "with" : "without") << " an animator";
        EXPECT_NEAR(p.z, 0, 0.05f);
        EXPECT_LT(move->dist, 0.01f);
        if (anim) {
            EXPECT_FALSE(anim->getBool("Run"));
        }
    }
}
