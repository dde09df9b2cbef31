/*
 * Lets a dog run to the player over a field with a wall, and checks where it stops, when it goes
 * back to idling and that it goes round the wall. Both tests create the objects, build the mesh
 * and then step frames of fixed length. Clearing the idling flag is what sends the dog off.
 */
#include "engine/packages/DogController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/nav/NavFixtures.h"

using namespace engine;

TEST(DogController, CalledItRunsToThePlayerAndSettlesAgain) {
    navtest::GeometryFeed ground(navtest::fieldWithWall());
    Runtime rt;
    // Fifty frames make a second, so the frame counts below can be read as times.
    rt.clock().fixedFrameTime = 0.02;
    GameObject* player = rt.scene().createObject("Player");
    player->tag = "Player";
    player->transform()->setPosition({-10, 0, 12.5f});
    GameObject* dogObj = rt.scene().createObject("dog");
    dogObj->transform()->setPosition({-10, 0, 0});
    dogObj->addComponent<NavAgent>()->acceleration = 1000;  // at full speed at once
    auto* dog = dogObj->addComponent<DogController>();
    auto* anim = dogObj->addComponent<Animator>();
    Navigation::current()->build(rt.scene());
    rt.frames(50);
    const Vector3 home = dogObj->transform()->position();
    EXPECT_EQ(home.x, -10);  // idling: stays put
    EXPECT_EQ(home.z, 0);
    EXPECT_TRUE(anim->getBool("idle"));

    dog->idling = false;  // the player pressed E facing it
    rt.frames(110);       // 10 units to close at 5 units a second: 2 s, and a step to set off
    // The player stands at z = 12.5, so the dog stops 2.5 units short.
    EXPECT_NEAR(dogObj->transform()->position().z, 10, 1e-3f);
    EXPECT_FALSE(anim->getBool("idle"));
    EXPECT_FALSE(dog->idling);
    // Together with the 110 frames before, this is 8 seconds: 2 of running and almost 6 at heel.
    // The next 20 frames carry it past the limit.
    rt.frames(290);
    EXPECT_FALSE(dog->idling);
    rt.frames(20);  // six seconds at heel
    EXPECT_TRUE(dog->idling);
    EXPECT_TRUE(anim->getBool("idle"));

    // Far from the dog, so a dog that still followed would have moved by the check below.
    player->transform()->setPosition({-10, 0, -12});
    rt.frames(50);
    EXPECT_NEAR(dogObj->transform()->position().z, 10, 1e-3f);  // idling again: it does not follow
}

TEST(DogController, RunsRoundWhatStandsBetweenItAndThePlayer) {
    navtest::GeometryFeed ground(navtest::fieldWithWall());
    Runtime rt;
    rt.clock().fixedFrameTime = 0.02;
    GameObject* player = rt.scene().createObject("Player");
    player->tag = "Player";
    player->transform()->setPosition({8, 0, 0});
    GameObject* dogObj = rt.scene().createObject("dog");
    dogObj->transform()->setPosition({-8, 0, 0});
    dogObj->addComponent<NavAgent>();
    dogObj->addComponent<DogController>()->idling = false;
    Navigation::current()->build(rt.scene());
    bool crossed = false;
    for (int f = 0; f < 400; ++f) {
        rt.frame();
        Vector3 p = dogObj->transform()->position();
        // Remembers a crossing in any frame, as the final position alone wouldn't show it.
        crossed = crossed || (std::abs(p.x) < 1.3f && std::abs(p.z) < 8.3f);
    }
    EXPECT_FALSE(crossed);  // the wall across the middle
    // Takes the dog's own height for both points, so the distance is measured on the ground: the
    // 2.5 it keeps, with some slack.
    EXPECT_LT(Vector3::distance(dogObj->transform()->position(), {8, dogObj->transform()->position().y, 0}), 2.6f);
}
