/*
 * Puts a shark at chosen distances from the player and checks when it bites, holds or patrols. The
 * fixture loads a scene with the shark far off, runs one frame and keeps pointers to the shark and
 * the health slider. Tests then move the shark, step time and read its flags, the slider and the
 * log. A decision shows in the flags after one frame, and the first bite follows a frame later.
 */
#include "creatures/Object_Movement_Basic.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/ui/Slider.h"
#include "tests/creatures/CreatureWorld.h"

using creature_test::CreatureWorld;

namespace {
struct SharkWorld : CreatureWorld {
    SharkWorld() {
        loadWith(R"({"name": "shark", "position": [60, 0, 60], "components": [
            {"class": "Object_Movement_Basic", "Player": "Player", "player_HEalth": "UI/General/Health",
             "Player_Health_Value": 0.25, "StopingDistance": 3, "Game_Controller": "Controller", "scale": 1.5}]})");
        rt.frame();
        shark = get<Object_Movement_Basic>("shark");
        health = get<engine::Slider>("UI/General/Health");
    }
    // The player stands at (4, 0, 2), so d is the distance along x: at(2.5f) puts the shark at
    // (6.5, 0, 2).
    void at(float d) { place("shark", {4 + d, 0, 2}); }
    Object_Movement_Basic* shark = nullptr;
    engine::Slider* health = nullptr;
};
}  // namespace

TEST(Object_Movement_Basic, BitesAtOnceThenEverySecondAndReportsTheDeathOnce) {
    SharkWorld w;
    EXPECT_EQ(w.obj("shark")->transform()->localScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    w.at(2.5f);
    w.rt.frame();  // within reach: decides to bite
    EXPECT_TRUE(w.shark->attack_Status);
    w.rt.frame();
    EXPECT_FLOAT_EQ(w.health->value(), 0.75f);  // the first bite comes at once
    w.run(0.95);
    EXPECT_FLOAT_EQ(w.health->value(), 0.75f);
    w.run(0.1);
    EXPECT_FLOAT_EQ(w.health->value(), 0.5f);
    // Bites about two and three seconds after the first take the health from 0.5 to 0.25 and then
    // to 0.
    w.run(2.5);
    EXPECT_FLOAT_EQ(w.health->value(), 0);
    EXPECT_EQ(engine::AudioLog::playedCount("playerdie"), 1);  // reported at the next attack step
    EXPECT_TRUE(w.shark->IsDie);
    w.run(1);
    EXPECT_EQ(engine::AudioLog::playedCount("playerdie"), 1);
    EXPECT_TRUE(w.shown("DieBody"));
}

TEST(Object_Movement_Basic, BetweenItsBandsItKeepsWhatItWasDoing) {
    struct Case {
        float d;
        bool biting;
        bool after;
    };
    // At 3.5 the flag keeps whatever value it had, while 2.9 sets it and 4.1 clears it. The gap
    // keeps the shark from switching back and forth at a single border.
    for (Case c : {Case{3.5f, false, false}, Case{3.5f, true, true}, Case{2.9f, false, true}, Case{4.1f, true, false}}) {
        SharkWorld w;
        w.at(c.d);
        w.shark->current_status = false;
        w.shark->attack_Status = c.biting;
        w.rt.frame();
        EXPECT_EQ(w.shark->attack_Status, c.after) << c.d;
    }
}

TEST(Object_Movement_Basic, PatrolsWhileThePlayerIsHiddenOrFarOrAfterGivingUp) {
    SharkWorld w;
    w.at(2);
    w.obj("Player")->setActive(false);
    w.run(0.5);
    EXPECT_TRUE(w.shark->current_status);
    w.obj("Player")->setActive(true);
    // Exactly 10 still counts as far; the 9.9 below is enough to start the hunt.
    w.at(10);
    w.run(0.5);
    EXPECT_TRUE(w.shark->current_status);
    w.at(9.9f);
    w.rt.frame();
    EXPECT_FALSE(w.shark->current_status);
    w.shark->RecieveInfo();
    EXPECT_EQ(w.traced("rec"), 1);
    // After RecieveInfo, even a second at biting distance leaves the shark on patrol and the
    // health full.
    w.at(2);
    w.run(1);
    EXPECT_TRUE(w.shark->current_status);
    EXPECT_FLOAT_EQ(w.health->value(), 1);
}
