/*
 * Drives the NPC routine frame by frame: walk to a place, act there, idle, draw the next place,
 * and talk while the player is near. Camp builds a worker with three places and runs the first
 * frame itself, so each test begins with the routine already under way. The places argument fills
 * only the list for the later draw; the first destination is occupationC whatever the list holds.
 * Equal minimum and maximum working times make the moment of the draw predictable.
 */
#include "creatures/NPC.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/survival/SurvivalWorld.h"

namespace {
// A worker at the origin and three work places; `places` lists the idle draw's choices.
struct Camp : survival_test::SurvivalWorld {
    explicit Camp(const std::string& places, float work = 0.5f, float logsZ = 0.5f) {
        load(R"({"objects": [
          {"name": "Camp", "children": [
            {"name": "Anvil", "position": [0, 0, 10], "rotation": [0, 90, 0]},
            {"name": "Fire", "position": [10, 0, 0]},
            {"name": "Logs", "position": [0, 0, )" + std::to_string(logsZ) + R"(]}]},
          {"name": "Visitor", "tag": "Player", "position": [50, 0, 50]},
          {"name": "Worker", "components": [{"class": "CharacterMover", "radius": 0.3, "height": 1.8},
            {"class": "Animator"},
            {"class": "NPC", "occupationA": "Camp/Anvil", "occupationB": "Camp/Fire", "occupationC": "Camp/Logs",
             "occupationArr": [)" + places + R"(], "timeForWorkMin": )" + std::to_string(work) +
             R"(, "timeForWorkMax": )" + std::to_string(work) + "}]}]}");
        rt.frame();
        npc = get<NPC>("Worker");
    }
    NPC* npc = nullptr;
};
}  // namespace

TEST(NPC, StartsTheRoutineTowardThirdPlaceAndActsThere) {
    Camp c(R"("Camp/Anvil")");
    EXPECT_EQ(c.npc->runningSequence(), "FSMach");
    // The list offers only the anvil, yet the first walk goes to the logs.
    EXPECT_EQ(c.npc->occupationCurrent.get(), c.obj("Camp/Logs"));
    c.rt.frame();  // within 1 of the logs: snapped there, acting
    EXPECT_TRUE(c.npc->doingActionC);
    EXPECT_EQ(c.npc->state, NPC::State::Idle);
    EXPECT_EQ(c.obj("Worker")->transform()->position(), c.obj("Camp/Logs")->transform()->position());
    EXPECT_EQ(c.traced("ACTION!"), 1);
}

TEST(NPC, WalksAtSixOnTheFirstFollowFrameThenThree) {
    Camp c(R"("Camp/Anvil")", 0.5f, 20);
    // The constructor's frame has already moved the worker 6/60 = 0.1 and lowered speed to 3; the
    // next frame adds 3/60 = 0.05, giving 9/60 in all.
    EXPECT_NEAR(c.obj("Worker")->transform()->position().z, 6 / 60.0f, 1e-3f);
    EXPECT_EQ(c.npc->speed, 3);
    c.rt.frame();
    EXPECT_NEAR(c.obj("Worker")->transform()->position().z, 9 / 60.0f, 1e-3f);
}

TEST(NPC, StaysIdleWhenOnlyThePlaceOfTheLastActionIsOnOffer) {
    Camp c(R"("Camp/Logs")", 0.2f);
    // One second is five working times of 0.2 s, so the draw had its chance, but the single traced
    // action shows that the worker did not act at the logs again.
    c.run(1);
    EXPECT_EQ(c.npc->state, NPC::State::Idle);
    EXPECT_TRUE(c.npc->idling);
    EXPECT_EQ(c.npc->idlingTime, 0);
    EXPECT_EQ(c.traced("ACTION!"), 1);
}

TEST(NPC, AnEmptyChoiceOfPlacesLeavesItIdleWithOneComplaint) {
    // A working time of 0 brings the draw on at once; the rest of the second shows that the
    // complaint is not repeated and the routine keeps running.
    Camp c("", 0);
    c.run(1);
    EXPECT_EQ(c.npc->state, NPC::State::Idle);
    EXPECT_EQ(c.npc->runningSequence(), "FSMach");
    int complaints = 0;
    for (const auto& l : engine::Log::lines()) complaints += l.find("occupationArr is empty") != std::string::npos;
    EXPECT_EQ(complaints, 1);
}

TEST(NPC, MovesOnAfterTheWorkingTimeAndTalksUntilThePlayerWalksOff) {
    Camp c(R"("Camp/Anvil")", 0.5f);
    c.run(0.6);
    EXPECT_EQ(c.npc->state, NPC::State::Follow);  // the draw gave a new place
    EXPECT_FALSE(c.npc->doingActionC);
    // Talk is set by hand here, so the test covers how a talk goes on and ends, not how it begins.
    c.npc->state = NPC::State::Talk;
    c.obj("Visitor")->transform()->setPosition({1, 0, 3});
    c.rt.frame();
    EXPECT_TRUE(c.npc->talking);
    // More than 20 units away the talk ends, and the worker goes to DoAction instead of resuming
    // the walk it was on.
    c.obj("Visitor")->transform()->setPosition({20, 0, 20});
    c.rt.frame();
    EXPECT_FALSE(c.npc->talking);
    EXPECT_EQ(c.npc->state, NPC::State::DoAction);
}
