/*
 * Runs rigid bodies through small simulated scenes and checks where they stop, how fast they move
 * and which collisions are reported. Each scene starts with its own Runtime, then gets colliders,
 * bodies and listeners before any frames run. Recorder writes to one log shared by all objects,
 * which take() empties, while a Witness keeps only what its own object heard.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {
using Log = std::vector<std::string>;

RigidBody* body(Collider* c) { return c->gameObject()->addComponent<RigidBody>(); }

// Remembers the last collision a side heard.
struct Witness : Component {
    Collision last;
    int count = 0;
    void onCollisionEnter(const Collision& c) override {
        last = c;
        ++count;
    }
};
}  // namespace

TEST(RigidBody, FallsLandsOnceAndComesToRest) {
    Runtime rt;
    // The log is shared between tests, so it is emptied before the exact comparison below.
    Recorder::take();
    auto* floor = box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->gameObject()->addComponent<Recorder>();
    auto* ball = sphere("ball", {0, 5, 0}, 0.5f);
    ball->gameObject()->addComponent<Recorder>();
    RigidBody* rb = body(ball);
    rt.frames(120);
    EXPECT_EQ(Recorder::take(), (Log{"ball:collide:floor", "floor:collide:ball"}));
    // The floor's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(rb->velocity.y, 0.0f, 1e-3f);
    rt.frames(60);
    EXPECT_TRUE(Recorder::take().empty());  // resting on it is no new collision
}

TEST(RigidBody, FastBodiesDoNotTunnelAndBothSidesLearnWhoHitThem) {
    Runtime rt;
    auto* wall = box("wall", {10, 0, 0}, {0.1f, 4, 4});
    auto* wallSide = wall->gameObject()->addComponent<Witness>();
    auto* bullet = sphere("bullet", {0, 0, 0}, 0.05f);
    bullet->gameObject()->tag = "bullet";
    auto* bulletSide = bullet->gameObject()->addComponent<Witness>();
    RigidBody* rb = body(bullet);
    rb->useGravity = false;
    rb->velocity = {300, 0, 0};  // 6 units per step
    rt.frames(10);
    // Moving 6 units per step, the centre would go 0, 6, 12 and skip the thin wall. The wall's
    // near face is at 10 - 0.05 = 9.95.
    EXPECT_LT(bullet->transform()->position().x, 9.95f);
    ASSERT_EQ(wallSide->count, 1);
    EXPECT_EQ(wallSide->last.collider, bullet);
    EXPECT_EQ(wallSide->last.gameObject->tag, "bullet");
    EXPECT_EQ(wallSide->last.rigidBody, rb);
    EXPECT_EQ(wallSide->last.thisCollider, wall);
    EXPECT_NEAR(wallSide->last.normal.x, 1.0f, 1e-3f);  // from the bullet towards the wall
    // The wall's velocity minus the bullet's from before the impact: 0 - 300.
    EXPECT_NEAR(wallSide->last.relativeVelocity.x, -300.0f, 1e-2f);
    ASSERT_EQ(bulletSide->count, 1);
    EXPECT_EQ(bulletSide->last.rigidBody, nullptr);
    EXPECT_NEAR(bulletSide->last.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity.x, 0.0f, 1e-3f);
}

TEST(RigidBody, KinematicBodiesHoldStillAndStillBlock) {
    Runtime rt;
    auto* shelf = box("shelf", {0, 0, 0}, {4, 0.2f, 4});
    RigidBody* shelfBody = body(shelf);
    shelfBody->isKinematic = true;
    auto* crate = box("crate", {0, 3, 0}, {1, 1, 1});
    RigidBody* crateBody = body(crate);
    rt.frames(90);
    EXPECT_EQ(shelf->transform()->position(), Vector3::zero());
    // The shelf's top at 0.1 plus half the crate's height, 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.6f, 0.01f);
    crateBody->addImpulse({0, 0, 2 * crateBody->mass});  // 2 units per second sideways
    rt.frame();
    EXPECT_NEAR(crateBody->velocity.z, 2.0f, 1e-4f);
    crateBody->useGravity = false;
    // Drops the 2 units per second left by the impulse, so the check below sees the force alone.
    crateBody->velocity = {};
    crateBody->addForce({0, 0, 50});  // for one step of 0.02 s: +1 unit per second
    rt.frames(2);
    EXPECT_NEAR(crateBody->velocity.z, 1.0f, 1e-4f);
}

TEST(RigidBody, TheSameSceneRunsTheSameWay) {
    auto run = [] {
        Runtime rt;
        Recorder::take();
        box("floor", {0, -0.5f, 0}, {30, 1, 30})->gameObject()->addComponent<Recorder>();
        box("ramp", {2, 1, 0}, {3, 0.2f, 3})->transform()->setEulerAngles({0, 0, 20});
        std::vector<Transform*> bodies;
        for (int i = 0; i < 12; ++i) {
            // Neighbours start 1 unit apart in height, more than the 0.3 + 0.4 a box and a sphere
            // need, so they don't overlap at the start. The cast is needed because the two
            // collider pointer types have no common type for the conditional.
            Collider* c = i % 2 ? static_cast<Collider*>(sphere("b" + std::to_string(i), {i * 0.37f, 3.0f + i, 0.1f * i}, 0.4f))
                                : box("b" + std::to_string(i), {i * 0.37f, 3.0f + i, 0.1f * i}, {0.6f, 0.6f, 0.6f});
            c->gameObject()->addComponent<Recorder>();
            body(c)->velocity = {0.5f * i, 0, -0.3f * i};
            bodies.push_back(c->transform());
        }
        rt.frames(200);
        std::vector<Vector3> at;
        for (Transform* t : bodies) at.push_back(t->position());
        return std::make_pair(at, Recorder::take());
    };
    auto a = run(), b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Keeps two nearly empty logs from passing as agreement.
    EXPECT_GT(a.second.size(), 12u);
}
