/*
 * Checks how a lion chooses between patrolling, chasing and biting, and what its bites do to the
 * player's health. The fixture builds a scene with the lion far away, runs one frame, and then
 * lets each test set the distance and the lion's flags before stepping time. A bite here is a
 * timed action: it starts a frame after the decision and takes health about a second later. Two
 * bars are involved, the lion's own, which appears by distance, and the player's slider, which the
 * bites drain.
 */
#include "creatures/Rendom_NevMesh.h"

#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/ui/Slider.h"
#include "survival/GameController_sur.h"
#include "tests/creatures/CreatureWorld.h"

using creature_test::CreatureWorld;

namespace {
// A lion without an agent, so that it stays where a test puts it; the player stands at
// (4, 0, 2) and the lion `d` units east of it.
struct LionWorld : CreatureWorld {
    // The agent text is pasted in front of the other components, so it must be a JSON object with
    // its own trailing comma, or empty for a lion that can't walk.
    explicit LionWorld(const std::string& agent = "") {
        loadWith(R"({"name": "Bars", "children": [)" + creature_test::healthBar("Bar") + R"(]},
          {"name": "Lion_1", "tag": "wildAnimals", "position": [60, 0, 60], "components": [)" + agent + R"(
            {"class": "Health_Bar_Decreas", "CommonHealth": "Bars/Bar", "Healthbarvalue": 0.3},
            {"class": "Rendom_NevMesh", "player_": "Player", "PlayerPoint_": "Player", "value_Player_Health": 0.2,
             "player_Health_Slider": "UI/General/Health"}]})");
        rt.frame();
        lion = get<Rendom_NevMesh>("Lion_1");
        health = get<engine::Slider>("UI/General/Health");
    }
    void at(float d) { place("Lion_1", {4 + d, 0, 2}); }
    bool barShown() { return shown("Bars/Bar"); }
    Rendom_NevMesh* lion = nullptr;
    engine::Slider* health = nullptr;
};
}  // namespace

TEST(Rendom_NevMesh, BetweenTheBitingBandsTheLionKeepsWhatItWasDoing) {
    struct Case {
        float d;
        bool biting;
        bool after;
    };
    // From 6.2 to 7.2 the flag keeps its value; 6.1 starts the biting and 7.3 ends it. Each case
    // gets a new world, so no state carries over from the one before.
    for (Case c : {Case{6.5f, false, false}, Case{6.5f, true, true}, Case{6.2f, false, false}, Case{7.2f, true, true},
                   Case{6.1f, false, true}, Case{7.3f, true, false}}) {
        LionWorld w;
        w.at(c.d);
        w.lion->current_status = false;
        w.lion->attack_Status = c.biting;
        w.rt.frame();
        EXPECT_FALSE(w.lion->current_status) << c.d;
        EXPECT_EQ(w.lion->attack_Status, c.after) << c.d << " biting " << c.biting;
    }
}

TEST(Rendom_NevMesh, TheHealthBarShowsWithinTwelveAndHidesFromTwelveToFifteen) {
    struct Case {
        float d;
        bool shownBefore;
        bool shownAfter;
    };
    // The borders themselves change nothing: at 12 and at 15 the bar stays as it was. Only 11.9
    // turns it on and only 13 turns it off, and at 16 a bar that was already shown stays shown.
    for (Case c : {Case{11.9f, false, true}, Case{12, false, false}, Case{12, true, true}, Case{13, true, false},
                   Case{15, true, true}, Case{16, true, true}, Case{16, false, false}}) {
        LionWorld w;
        w.at(c.d);
        w.obj("Bars/Bar")->setActive(c.shownBefore);
        w.rt.frame();
        EXPECT_EQ(w.barShown(), c.shownAfter) << c.d << " shown before " << c.shownBefore;
    }
}

TEST(Rendom_NevMesh, ABiteStartedBeforeThePlayerLeavesStillLands) {
    LionWorld w;
    w.at(5);
    w.rt.frame();  // decides to bite
    EXPECT_TRUE(w.lion->attack_Status);
    w.rt.frame();  // the first bite starts
    EXPECT_FALSE(w.lion->Bool_For_Courotine);
    EXPECT_TRUE(w.shown("UI/General/Health"));
    // Leaving now is too late to escape: the bite under way still takes its 0.2 at about one
    // second, but no second bite follows.
    w.at(40);
    w.run(0.95);
    EXPECT_FLOAT_EQ(w.health->value(), 1);
    w.run(0.1);
    EXPECT_FLOAT_EQ(w.health->value(), 0.8f);
    EXPECT_TRUE(w.lion->current_status);  // back on patrol
    w.run(2);
    EXPECT_FLOAT_EQ(w.health->value(), 0.8f);
}

TEST(Rendom_NevMesh, BitesOnceASecondAndNeverHuntsAfterThePlayersDeath) {
    LionWorld w;
    w.health->setValue(0.3f);
    w.at(3);
    // The extra sixtieth of a second pays for the frame in which the lion decides to bite. The
    // first bite then lands inside the 1.05 seconds and takes 0.3 down to 0.1.
    w.run(1.05 + 1 / 60.0);
    EXPECT_NEAR(w.health->value(), 0.1f, 1e-6f);
    w.run(1);
    EXPECT_LE(w.health->value(), 0);  // emptied, the player still alive
    EXPECT_EQ(w.traced("die-----"), 0);
    w.run(1.1);
    EXPECT_EQ(w.traced("die-----"), 1);  // the next bite finds it empty
    EXPECT_EQ(w.obj("Player")->tag, "Untagged");
    EXPECT_FALSE(w.lion->movement);
    EXPECT_EQ(w.traced("valTrue"), 1);
    // The lion still stands 3 units away, so distance alone would make it bite; a second of frames
    // shows that the death keeps it on patrol.
    for (int f = 0; f < 60; ++f) {
        w.rt.frame();
        ASSERT_TRUE(w.lion->current_status);
        ASSERT_FALSE(w.lion->attack_Status);
    }
    EXPECT_EQ(w.traced("die-----"), 1);
}

TEST(Rendom_NevMesh, OutsideItsAreaItPatrolsBesideThePlayer) {
    LionWorld w;
    // With movement off, the lion ignores a player 5 units away; turning it back on brings the
    // hunt and the decision to bite within a single frame.
    w.lion->movement = false;
    w.at(5);
    w.run(0.5);
    EXPECT_TRUE(w.lion->current_status);
    EXPECT_FLOAT_EQ(w.health->value(), 1);
    w.lion->movement = true;
    w.rt.frame();
    EXPECT_FALSE(w.lion->current_status);
    EXPECT_TRUE(w.lion->attack_Status);
}

TEST(Rendom_NevMesh, OnItsAgentItRunsToThePlayerAndStandsToBite) {
    LionWorld w(R"({"class": "NavAgent", "speed": 6, "acceleration": 30},)");
    auto* agent = w.get<engine::NavAgent>("Lion_1");
    w.at(15);
    w.rt.frame();
    EXPECT_FALSE(w.lion->current_status);
    // At 6 units a second, closing from 15 to biting distance takes about a second and a half,
    // which leaves time for a one-second bite to land before the three seconds are over.
    w.run(3);
    engine::Vector3 p = w.obj("Lion_1")->transform()->position();
    // The player's point borrows the lion's height, so only the distance over the ground counts.
    EXPECT_LT(engine::Vector3::distance(p, {4, p.y, 2}), 6.3f);
    EXPECT_TRUE(w.lion->attack_Status);
    EXPECT_FALSE(agent->enabled());  // it stands while it bites
    EXPECT_LT(w.health->value(), 1);
}

TEST(Rendom_NevMesh, DisablingItLetsGoOfThePlayersDeath) {
    LionWorld w;
    // The event is static and may hold other listeners, so the test compares its size before and
    // after instead of expecting zero.
    size_t before = GameController_sur::player_death_Event.size();
    w.lion->setEnabled(false);
    EXPECT_EQ(GameController_sur::player_death_Event.size(), before - 1);
    EXPECT_FALSE(w.shown("UI/General/Health"));
}
