#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {
// A capsule 2 high, radius 0.5, standing with its feet at `feet`.
CharacterMover* character(Vector3 feet) {
    auto* m = object("player", feet + Vector3{0, 1, 0})->addComponent<CharacterMover>();
    m->skinWidth = 0.02f;
    return m;
}

Vector3 at(const CharacterMover* m) { return m->transform()->position(); }

// Moves like a walking controller: a horizontal step plus gravity, `frames` times.
void walk(CharacterMover* m, Vector3 perFrame, int frames) {
    for (int i = 0; i < frames; ++i) m->move(perFrame + Vector3{0, -0.2f, 0});
}
}  // namespace

TEST(CharacterMover, LandsOnTheFloorAndStaysGrounded) {
    Runtime rt;
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* m = character({0, 3, 0});
    EXPECT_FALSE(m->isGrounded());
    int32_t flags = m->move({0, -10, 0});
    EXPECT_EQ(flags, kCollidedBelow);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(at(m).y, 1.0f + 0.02f, 1e-3f);  // feet a skin above the floor
    for (int i = 0; i < 30; ++i) m->move({0, -0.2f, 0});
    EXPECT_NEAR(at(m).y, 1.02f, 1e-3f);
    EXPECT_EQ(m->move({0, 0.5f, 0}), kCollidedNone);  // a jump leaves the ground
    EXPECT_FALSE(m->isGrounded());
}

TEST(CharacterMover, StopsAtWallsAndSlidesAlongThem) {
    Runtime rt;
    box("floor", {0, -0.5f, 0}, {40, 1, 40});
    box("wall", {5.5f, 1, 0}, {1, 4, 40});  // its face at x = 5
    auto* m = character({0, 0, 0});
    m->move({0, -1, 0});
    walk(m, {0.3f, 0, 0}, 40);
    EXPECT_NEAR(at(m).x, 5.0f - 0.5f - 0.02f, 2e-3f);
    EXPECT_TRUE(m->collisionFlags() & kCollidedSides);
    EXPECT_TRUE(m->isGrounded());
    // Pushing diagonally into the wall keeps the along-the-wall part of the motion.
    float z = at(m).z;
    walk(m, {0.3f, 0, 0.3f}, 10);
    EXPECT_NEAR(at(m).z - z, 3.0f, 1e-2f);
    EXPECT_NEAR(at(m).x, 4.48f, 2e-3f);
    EXPECT_NEAR(at(m).y, 1.02f, 2e-3f);
}

TEST(CharacterMover, ClimbsStepsUpToItsStepOffsetAndNoHigher) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.45f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        Runtime rt;
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        box("step", {5, c.stepHeight / 2, 0}, {4, c.stepHeight, 4});  // front face at x = 3
        auto* m = character({0, 0, 0});
        m->stepOffset = 0.3f;
        m->move({0, -1, 0});
        walk(m, {0.1f, 0, 0}, 50);
        if (c.climbs) {
            EXPECT_GT(at(m).x, 4.5f);
            EXPECT_NEAR(at(m).y, 1.0f + c.stepHeight + 0.02f, 2e-3f);
        } else {
            // The skin-grown lower sphere (radius 0.52, centre 0.52 up) rests on the top edge.
            float touch = std::sqrt(0.52f * 0.52f - (0.52f - c.stepHeight) * (0.52f - c.stepHeight));
            EXPECT_NEAR(at(m).x, 3.0f - touch, 2e-3f);
            EXPECT_NEAR(at(m).y, 1.02f, 2e-3f);
            EXPECT_EQ(m->collisionFlags(), kCollidedSides | kCollidedBelow);
        }
    }
}

TEST(CharacterMover, WalksOverTerrainAndIsHeldBackBySlopesTooSteep) {
    Runtime rt;
    auto d = std::make_shared<TerrainData>();
    d->name = "hills";
    d->heightmapResolution = 33;
    d->size = {64, 16, 64};
    d->generator = "perlin";
    d->baseHeight = 0.1f;
    d->noiseAmplitude = 0.3f;
    d->noiseSize = 40;
    GameObject* land = rt.scene().createObject("Land");
    auto* terrain = land->addComponent<Terrain>();
    terrain->setTerrainData(d);
    land->addComponent<TerrainCollider>();

    auto* m = character({8, 30, 8});
    m->move({0, -40, 0});
    ASSERT_TRUE(m->isGrounded());
    float feet = at(m).y - 1.0f;
    EXPECT_GE(feet, terrain->sampleHeight(at(m)) - 1e-3f);
    EXPECT_LE(feet, terrain->sampleHeight(at(m)) + 0.3f);
    // Across the hills the feet stay near the ground.
    for (int i = 0; i < 300; ++i) {
        m->move({0.15f, -0.2f, 0.1f});
        float ground = terrain->sampleHeight(at(m));
        ASSERT_GE(at(m).y - 1.0f, ground - 0.05f) << "step " << i;  // never sinks in
        ASSERT_LE(at(m).y - 1.0f, ground + 0.6f) << "step " << i;   // never floats off
    }
    EXPECT_GT(at(m).x, 40.0f);

    // A cliff: the far half of the height map raised to 12 units.
    std::vector<std::vector<float>> cliff(33, std::vector<float>(16, 0.75f));
    terrain->setHeights(17, 0, cliff);
    std::vector<std::vector<float>> plain(33, std::vector<float>(17, 0.1f));
    terrain->setHeights(0, 0, plain);
    m->warp({20, 3, 32});
    m->move({0, -5, 0});
    for (int i = 0; i < 100; ++i) m->move({0.1f, -0.2f, 0});
    EXPECT_LT(at(m).x, 34.0f);  // the foot of the cliff starts at x = 32
    EXPECT_LT(at(m).y, 5.0f);
}

TEST(CharacterMover, ADisabledMoverStaysAndWarpTeleports) {
    Runtime rt;
    box("wall", {3, 0, 0}, {1, 4, 4});
    auto* m = character({0, -1, 0});
    m->setEnabled(false);
    EXPECT_EQ(m->move({10, 0, 0}), kCollidedNone);
    EXPECT_EQ(at(m), (Vector3{0, 0, 0}));
    m->setEnabled(true);
    m->warp({10, 0, 0});  // through the wall, no collision
    EXPECT_EQ(at(m), (Vector3{10, 0, 0}));
    m->move({-20, 0, 0});
    EXPECT_NEAR(at(m).x, 3.5f + 0.52f, 2e-3f);
}

TEST(CharacterMover, PushesLooseBodiesButNotKinematicOnes) {
    Runtime rt;
    box("floor", {0, -0.5f, 0}, {40, 1, 40});
    auto* crate = box("crate", {3, 0.55f, 0}, {1, 1, 1});
    crate->gameObject()->addComponent<RigidBody>();
    auto* m = character({0, 0, 0});
    m->move({0, -1, 0});
    walk(m, {0.1f, 0, 0}, 30);
    EXPECT_GT(crate->transform()->position().x, 4.0f);
    EXPECT_GT(at(m).x, 2.9f);
    crate->gameObject()->getComponent<RigidBody>()->isKinematic = true;
    float x = crate->transform()->position().x;
    walk(m, {0.1f, 0, 0}, 30);
    EXPECT_FLOAT_EQ(crate->transform()->position().x, x);
}

// Root motion goes through the mover: walls stop it, and off a ledge it falls.
TEST(CharacterMover, TakesTheAnimatorsRootMotionWithCollisionsAndGravity) {
    Runtime rt;
    box("ledge", {0, -0.5f, 0}, {10, 1, 10});  // ends at z = 5
    box("wall", {-3, 1, 0}, {2, 4, 10});         // face at x = -2
    auto* m = character({0, 0, 0});
    auto walk = std::make_shared<AnimatorController>();
    AnimatorState forward;
    forward.name = "Walk";
    forward.loop = true;
    forward.rootVelocity = {0, 0, 2};
    walk->states = {forward};
    auto* anim = m->gameObject()->addComponent<Animator>();
    anim->setController(walk);
    anim->applyRootMotion = true;
    m->transform()->setEulerAngles({0, -90, 0});  // facing -x, the wall
    rt.frames(120);
    EXPECT_NEAR(at(m).x, -2.0f + 0.52f, 2e-3f);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(at(m).y, 1.02f, 2e-3f);
    m->transform()->setEulerAngles({0, 0, 0});  // facing +z, off the ledge
    rt.frames(240);  // 8 units at 2 units per second
    EXPECT_GT(at(m).z, 5.5f);
    EXPECT_LT(at(m).y, -2.0f);
    EXPECT_FALSE(m->isGrounded());
}
