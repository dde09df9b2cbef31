/*
 * Makes the mesh from a whole scene instead of bare geometry, then samples spots on it to see
 * which objects left a hole. An agent afterwards walks round the wall on the same mesh. The
 * objects get their colliders and bodies before setScene, because the mesh is fetched right after
 * it with no frame between.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"

using namespace engine;

namespace {
GameObject* boxAt(Scene& s, const char* name, Vector3 at, Vector3 size) {
    GameObject* go = s.createObject(name);
    go->transform()->setPosition(at);
    go->addComponent<BoxCollider>()->setSize(size);
    return go;
}
}  // namespace

// A terrain with one tree, a static wall (a solid: its sides block, its top is floor of its
// own), and colliders that must not carve: an agent's own, a trigger, rigid bodies'.
TEST(NavSceneGeometry, TerrainIsGroundStaticCollidersCarveMovingOnesDoNot) {
    Runtime rt;
    auto scene = std::make_unique<Scene>("Clearing");
    auto data = std::make_shared<TerrainData>();
    data->heightmapResolution = 5;
    data->size = {40, 10, 40};
    // Five by five samples at height 0 give flat ground.
    data->heights.assign(25, 0.0f);
    data->treePrototypes.push_back({"Pine", 0.3f, 6.0f});
    // Tree positions are fractions of the terrain's size: 0.75 * 40 - 20 = 10.
    data->treeInstances.push_back({{0.75f, 0, 0.75f}});  // at (10, 0, 10)
    GameObject* ground = scene->createObject("Terrain");
    ground->transform()->setPosition({-20, 0, -20});
    ground->addComponent<Terrain>()->setTerrainData(data);
    ground->addComponent<TerrainCollider>();

    boxAt(*scene, "Wall", {0, 1.5f, 0}, {2, 3, 16});
    GameObject* wolf = boxAt(*scene, "Wolf", {-8, 0.5f, 0}, {1, 1, 2});
    auto* agent = wolf->addComponent<NavAgent>();
    boxAt(*scene, "Water", {8, 1, 0}, {6, 2, 6})->getComponent<BoxCollider>()->isTrigger = true;
    boxAt(*scene, "Crate", {-8, 0.5f, 10}, {3, 1, 3})->addComponent<RigidBody>();
    GameObject* ball = scene->createObject("Ball");
    ball->transform()->setPosition({-10, 0.5f, -10});
    ball->addComponent<SphereCollider>()->setRadius(0.5f);
    ball->addComponent<RigidBody>()->isKinematic = true;
    rt.setScene(std::move(scene));

    auto mesh = Navigation::current()->mesh();
    ASSERT_TRUE(mesh);
    struct Case {
        const char* what;
        Vector3 at;
        bool floor;
    };
    const Case cases[] = {
        {"open ground", {-5, 0, 10}, true},     {"inside the wall", {0, 0, 0}, false},
        {"on the wall", {0, 3, 0}, true},       {"at the tree", {10, 0, 10}, false},
        {"under the trigger", {8, 0, 0}, true}, {"under the crate", {-8, 0, 10}, true},
        {"under the ball", {-10, 0, -10}, true}, {"where the wolf stands", {-8, 0, 0}, true},
    };
    for (const Case& c : cases) {
        NavHit hit;
        // The reach of 0.3 is shorter than the radius of the ball, the smallest of the moving
        // colliders, so a hole carved for one couldn't be bridged to floor beside it.
        EXPECT_EQ(mesh->samplePosition(c.at, 0.3f, hit), c.floor) << c.what;
    }
    // The wall's top is floor, but nothing leads up there.
    NavPath up;
    ASSERT_TRUE(mesh->calculatePath({-8, 0, 0}, {0, 3, 0}, up));
    EXPECT_EQ(up.status, NavPathStatus::Partial);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->setDestination({8, 0, 0}));
    EXPECT_NEAR(agent->remainingDistance(), 24.4f, 1.0f);
    // The frame limit turns an agent that gets stuck into a failed check instead of an endless
    // loop.
    for (int f = 0; f < 600 && agent->remainingDistance() > 0.01f; ++f) rt.frame();
    EXPECT_NEAR(wolf->transform()->position().x, 8, 0.01f);
}
