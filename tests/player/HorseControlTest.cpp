#include "player/HorseControl.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/player/LocomotionWorld.h"

using engine::Input;
using player_test::LocomotionWorld;

namespace {
// How far the horse moves along z over one frame with the stick as given.
float stepZ(LocomotionWorld& w) {
    const float before = w.at("horse")->position().z;
    w.rt.frame();
    return w.at("horse")->position().z - before;
}
}  // namespace

TEST(HorseControl, TheFirstRiddenFrameWalksAtTwoThenThreeOrEightUnitsASecond) {
    LocomotionWorld w;
    auto* horse = w.get<HorseControl>("horse");
    w.run(0.5);  // let the horse settle on the floor
    horse->canControll = true;
    Input::setAxis("Vertical", 1);
    EXPECT_NEAR(stepZ(w), 2.0f / 60, 1e-4f);
    EXPECT_NEAR(stepZ(w), 3.0f / 60, 1e-4f);
    w.player->Run_Status = true;
    w.rt.frame();  // the rider's run flag is up; the gallop starts a frame later
    EXPECT_NEAR(stepZ(w), 8.0f / 60, 1e-4f);
    Input::setAxis("Vertical", -1);  // backing up at half the forward speed
    w.player->Run_Status = false;
    EXPECT_NEAR(stepZ(w), -8.0f / 60 / 2, 1e-4f);  // the stick back cleared the run: walking from now on
    EXPECT_NEAR(stepZ(w), -3.0f / 60 / 2, 1e-4f);
    Input::setAxis("Vertical", 0);
    EXPECT_NEAR(stepZ(w), 0, 1e-5f);  // no inertia
}

TEST(HorseControl, TheStickTurnsTheHorseAndReleasingStopsTheTurn) {
    LocomotionWorld w;
    auto* horse = w.get<HorseControl>("horse");
    horse->canControll = true;
    Input::setAxis("Horizontal", 1);
    w.run(1);
    EXPECT_NEAR(w.at("horse")->eulerAngles().y, 60, 0.05f);
    Input::setAxis("Horizontal", 0);
    w.run(1);
    EXPECT_NEAR(w.at("horse")->eulerAngles().y, 60, 0.05f);
}

TEST(HorseControl, WithoutTheRiderTheAnimationHearsNoSpeed) {
    LocomotionWorld w;
    auto* horse = w.get<HorseControl>("horse");
    Input::setAxis("Vertical", 1);
    w.run(0.5);
    EXPECT_FLOAT_EQ(horse->_speed, 0);
    EXPECT_FLOAT_EQ(w.get<engine::Animator>("horse")->getFloat("Speed"), 0);
    EXPECT_NEAR(w.at("horse")->position().z, 0, 1e-4f);
    horse->canControll = true;
    w.run(0.5);
    EXPECT_FLOAT_EQ(w.get<engine::Animator>("horse")->getFloat("Speed"), 1);
    EXPECT_LT(horse->moveDirection.y, -9.9f);  // gravity keeps pressing, the floor holds it
    EXPECT_NEAR(w.at("horse")->position().y, 0, 0.05f);
}

TEST(HorseControl, TheRiddenHorseAdvancesTheCheckpointChain) {
    LocomotionWorld w;
    auto* horse = w.get<HorseControl>("horse");
    w.obj("Checkpoint")->setActive(true);
    horse->canControll = true;
    Input::setAxis("Vertical", 1);
    w.run(10);  // 30 units at a walk: the checkpoint begins 28 ahead
    EXPECT_FALSE(w.obj("Checkpoint")->activeSelf());
    EXPECT_FALSE(w.obj("Checkpoint/Flag")->activeSelf());
    EXPECT_TRUE(w.obj("Checkpoint2")->activeSelf());
}
