#include "engine/packages/DogController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Runtime.h"

using namespace engine;

TEST(DogController, CalledItRunsToThePlayerAndSettlesAgain) {
    Runtime rt;
    rt.clock().fixedFrameTime = 0.02;
    GameObject* player = rt.scene().createObject("Player");
    player->tag = "Player";
    player->transform()->setPosition({0, 0, 12.5f});
    GameObject* dogObj = rt.scene().createObject("dog");
    auto* dog = dogObj->addComponent<DogController>();
    auto* anim = dogObj->addComponent<Animator>();
    rt.frames(50);
    EXPECT_EQ(dogObj->transform()->position(), Vector3::zero());  // idling: stays put
    EXPECT_TRUE(anim->getBool("idle"));

    dog->idling = false;  // the player pressed E facing it
    rt.frames(100);       // 10 units to close at 5 units a second: 2 s
    EXPECT_NEAR(dogObj->transform()->position().z, 10, 1e-4f);
    EXPECT_FALSE(anim->getBool("idle"));
    EXPECT_FALSE(dog->idling);
    rt.frames(290);
    EXPECT_FALSE(dog->idling);
    rt.frames(20);  // six seconds at heel
    EXPECT_TRUE(dog->idling);
    EXPECT_TRUE(anim->getBool("idle"));

    player->transform()->setPosition({0, 0, 40});
    rt.frames(50);
    EXPECT_NEAR(dogObj->transform()->position().z, 10, 1e-4f);  // idling again: it does not follow
}
