/*
 * Moves the player into and out of a trigger box and checks that the creature's movement flag
 * follows, with the trace counts showing that each crossing is handled once.
 */
#include "player/AreaBoundary.h"

#include <gtest/gtest.h>

#include "creatures/Rendom_NevMesh.h"
#include "tests/player/PlayerWorld.h"

TEST(AreaBoundary, ThePredatorHuntsOnlyWhileThePlayerIsInside) {
    // The box is centred on z 20 and 10 deep, so it spans z 15 to 25: z 19 is inside, and z 0 is
    // outside even with the 0.5 radius.
    player_test::PlayerWorld w(R"({"objects": [
      {"name": "Player", "tag": "Player", "components": [{"class": "SphereCollider", "radius": 0.5}]},
      {"name": "Other", "position": [0, 0, 20], "components": [{"class": "SphereCollider", "radius": 0.5}]},
      {"name": "Lion", "components": [{"class": "Rendom_NevMesh", "movement": false}]},
      {"name": "Area", "position": [0, 0, 20], "components": [
        {"class": "BoxCollider", "isTrigger": true, "size": [10, 10, 10]}, {"class": "AreaBoundary", "Object_": "Lion"}]}
    ]})");
    auto* lion = w.get<Rendom_NevMesh>("Lion");
    w.rt.frames(2);
    EXPECT_FALSE(lion->movement);  // another collider inside does not count
    w.standAt(engine::Vector3{0, 0, 19});
    EXPECT_TRUE(lion->movement);
    EXPECT_EQ(player_test::PlayerWorld::traced("collided---"), 1);
    w.standAt(engine::Vector3{0, 0, 0});
    EXPECT_FALSE(lion->movement);
    EXPECT_EQ(player_test::PlayerWorld::traced("exit---"), 1);
}
