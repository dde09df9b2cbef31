/*
 * Covers three small props: a part that spins, a boulder that locks in place at its goal, and
 * objects that follow a drag. The spin is measured over time, while the collisions and drags are
 * handed in directly, so those tests need no physics step or real pointer.
 */
#include <gtest/gtest.h>

#include "diagnostics/Draggable.h"
#include "diagnostics/PushRemover.h"
#include "diagnostics/Samoflange.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvents.h"
#include "tests/diagnostics/UtilityWorld.h"

using utility_test::UtilityWorld;

TEST(Samoflange, SpinsThirtyDegreesASecondAboutItsOwnX) {
    UtilityWorld w;
    w.load(R"({"objects": [{"name": "Wheel", "rotation": [0, 90, 0], "components": [{"class": "Samoflange"}]}]})");
    w.rt.frames(60);  // one second, the first frame included
    // The spin is multiplied on the right so that it turns about the wheel's own X axis after the
    // 90 degree yaw; the other order would turn it about the world's X.
    engine::Quaternion expected = engine::Quaternion::euler(0, 90, 0) * engine::Quaternion::euler(30, 0, 0);
    // One frame turns the wheel by 0.5 degrees, so the tolerance allows for one frame more or less
    // but not for two.
    EXPECT_NEAR(engine::Quaternion::angle(w.obj("Wheel")->transform()->rotation(), expected), 0, 0.6f);
}

TEST(PushRemover, LocksAtItsGoal) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Boulder", "components": [{"class": "RigidBody"}, {"class": "ClipPlayer", "clip": "settle", "playAutomatically": false},
         {"class": "PushRemover", "Push_Remover": "PushRemover", "text": "Hint"}]},
      {"name": "PushRemover"}, {"name": "Hint"}, {"name": "Wall"}]})");
    auto* boulder = w.get<PushRemover>("Boulder");
    engine::Collision wall;
    wall.gameObject = w.obj("Wall");
    // Hitting something other than the goal must leave the boulder pushable and the hint on
    // screen.
    boulder->onCollisionEnter(wall);
    EXPECT_FALSE(w.get<engine::RigidBody>("Boulder")->isKinematic);
    EXPECT_TRUE(w.obj("Hint")->activeSelf());
    engine::Collision goal;
    goal.gameObject = w.obj("PushRemover");
    boulder->onCollisionEnter(goal);
    // Being kinematic takes the boulder out of the reach of forces, so it can't be pushed off its
    // goal again.
    EXPECT_TRUE(w.get<engine::RigidBody>("Boulder")->isKinematic);
    EXPECT_TRUE(w.get<engine::ClipPlayer>("Boulder")->isPlaying("settle"));
    EXPECT_FALSE(w.obj("Hint")->activeSelf());
    EXPECT_FALSE(w.obj("PushRemover")->activeSelf());
}

TEST(Draggable, FollowsThePointer) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Card", "components": [{"class": "RectTransform", "anchoredPosition": [5, 5]}, {"class": "Draggable"}]},
      {"name": "Token", "position": [1, 2, 3], "components": [{"class": "Draggable"}]}]})");
    engine::UIEvents::dragBy(w.obj("Card"), {10, -4});
    engine::UIEvents::dragBy(w.obj("Card"), {1, 1});
    // Drags add up on the anchored position: (5, 5) plus (10, -4) plus (1, 1) gives (16, 2).
    EXPECT_EQ(w.get<engine::RectTransform>("Card")->anchoredPosition, (engine::Vector2{16, 2}));
    engine::UIEvents::dragBy(w.obj("Token"), {2, 2});
    // Without a RectTransform the drag moves the transform itself, one unit for one unit in x and
    // y, and z stays at 3.
    EXPECT_EQ(w.obj("Token")->transform()->position(), (engine::Vector3{3, 4, 3}));
}
