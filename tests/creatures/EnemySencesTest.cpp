/*
 * Tests the sight of EnemySences by calling its trigger callbacks directly and reading
 * playerInSight. Eyes builds a wolf, a player who starts 30 units away and so outside the 10-unit
 * sphere, a collider that is not the player and, on request, a rock. seesAt moves the player, runs
 * a frame and delivers a stay event. Since a sighting lasts until the player's exit event, tests
 * of not seeing need a world where nothing has been seen yet.
 */
#include "creatures/EnemySences.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/packages/EnemyController.h"
#include "engine/physics/BoxCollider.h"
#include "tests/survival/SurvivalWorld.h"

namespace {
// A wolf at the origin looking along +z with a 10-unit sight volume, and the player.
struct Eyes : survival_test::SurvivalWorld {
    explicit Eyes(bool withRock = false) {
        std::string rock = withRock ? R"(, {"name": "Rock", "position": [0, 1, 1.5], "components": [
            {"class": "BoxCollider", "size": [3, 3, 0.2]}]})"
                                    : "";
        load(R"({"objects": [
          {"name": "Wolf", "components": [{"class": "EnemyController"},
            {"class": "SphereCollider", "isTrigger": true, "radius": 10}, {"class": "EnemySences"}]},
          {"name": "Hunter", "tag": "Player", "position": [0, 0, 30], "components": [
            {"class": "BoxCollider", "size": [1, 2, 1], "center": [0, 1, 0]}]},
          {"name": "Bird", "position": [0, 0, -30], "components": [{"class": "BoxCollider"}]})" +
             rock + "]}");
        rt.frame();
        eyes = get<EnemySences>("Wolf");
        player = get<engine::BoxCollider>("Hunter");
        other = get<engine::BoxCollider>("Bird");
    }
    // The player `distance` units away, `degrees` off the wolf's forward.
    bool seesAt(float degrees, float distance = 3) {
        // Angles are measured from +z toward +x: 90 degrees at distance 3 puts the player at x 3,
        // z 0.
        float a = degrees * 3.14159265f / 180;
        place({distance * std::sin(a), 0, distance * std::cos(a)});
        eyes->onTriggerStay(*player);
        return eyes->playerInSight;
    }
    void place(engine::Vector3 at) {
        obj("Hunter")->transform()->setPosition(at);
        rt.frame();
    }
    EnemySences* eyes = nullptr;
    engine::BoxCollider* player = nullptr;
    engine::BoxCollider* other = nullptr;
};
}  // namespace

TEST(EnemySences, SeesOnlyInsideTheHundredAndTenDegreeCone) {
    struct Case {
        float degrees;
        float distance;
        bool seen;
    };
    // Half of 110 is 55 degrees to either side, so -54 is seen and 56 is not. The short distances
    // show that being close does not make up for being outside the cone.
    for (Case c : {Case{0, 3, true}, Case{50, 3, true}, Case{-54, 3, true}, Case{56, 3, false}, Case{-60, 1, false},
                   Case{180, 0.8f, false}, Case{90, 0.5f, false}}) {
        Eyes e;
        EXPECT_EQ(e.seesAt(c.degrees, c.distance), c.seen) << c.degrees << " at " << c.distance;
    }
}

TEST(EnemySences, APlayerBehindAnotherColliderIsNotSeen) {
    Eyes e(true);
    EXPECT_FALSE(e.seesAt(0, 4));
    // The rock reaches x 1.5 at z 1.5, while the line toward 50 degrees crosses that depth at
    // about x 1.8 and passes it.
    EXPECT_TRUE(e.seesAt(50, 4));  // past the rock's side
}

TEST(EnemySences, OnceSeenThePlayerStaysInSightUntilLeavingTheVolume) {
    Eyes e;
    ASSERT_TRUE(e.seesAt(0));
    EXPECT_TRUE(e.seesAt(170));  // behind the wolf now, but nothing clears the flag
    e.eyes->onTriggerExit(*e.other);
    EXPECT_TRUE(e.eyes->playerInSight);
    e.eyes->onTriggerExit(*e.player);
    EXPECT_FALSE(e.eyes->playerInSight);
    // The sighting is traced once, although the stay callback ran again while the player was in
    // sight.
    EXPECT_EQ(e.traced("I SEE U!!!"), 1);
}

TEST(EnemySences, TheDeadSeeNothingAndOthersAreNotThePlayer) {
    Eyes e;
    e.eyes->onTriggerStay(*e.other);
    EXPECT_FALSE(e.eyes->playerInSight);
    e.get<engine::EnemyController>("Wolf")->alive = false;
    // Straight ahead at 3 units is a place where a living wolf does see the player, so only alive
    // makes the difference.
    EXPECT_FALSE(e.seesAt(0));
}
