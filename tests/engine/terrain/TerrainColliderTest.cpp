#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;

namespace {
// A rolling 200 x 200 island at (-100, 3, -100) with two trees, as the chopping game sees it.
struct Island {
    Terrain* terrain;
    TerrainCollider* collider;
    Island() {
        auto d = std::make_shared<TerrainData>();
        d->name = "isle";
        d->heightmapResolution = 65;
        d->size = {200, 20, 200};
        d->generator = "perlin";
        d->baseHeight = 0.2f;
        d->noiseAmplitude = 0.3f;
        d->noiseSize = 40;
        d->treePrototypes = {TreePrototype{"Palm", 0.4f, 6.0f}};
        GameObject* go = Runtime::current().scene().createObject("Island Terrain");
        go->transform()->setPosition({-100, 3, -100});
        terrain = go->addComponent<Terrain>();
        terrain->setTerrainData(d);
        collider = go->addComponent<TerrainCollider>();
        plant({0.5f, 0, 0.5f});    // at world (0, ?, 0)
        plant({0.55f, 0, 0.5f});   // at world (10, ?, 0)
    }
    void plant(Vector3 normalised) {
        auto trees = terrain->treeInstances();
        TreeInstance t;
        t.position = normalised;
        Vector3 world = terrain->treeWorldPosition(t);
        t.position.y = terrain->sampleHeight(world) / terrain->size().y;
        trees.push_back(t);
        terrain->setTreeInstances(trees);
    }
    [[nodiscard]] float groundY(float x, float z) const { return terrain->sampleHeight({x, 0, z}) + 3.0f; }
};
}  // namespace

// The chopping test: a short ray finds a tree when the hit stands clear of the ground.
TEST(TerrainCollider, RaysFindTreesAsTheTerrainsColliderAboveTheSampledGround) {
    Runtime rt;
    Island isle;
    Vector3 origin{-1.5f, isle.groundY(-1.5f, 0) + 1.0f, 0};
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(origin, {1, 0, 0}, 1.5f, hit));
    EXPECT_EQ(hit.collider, isle.collider);
    EXPECT_EQ(hit.collider->name(), isle.terrain->gameObject()->name);
    EXPECT_NEAR(hit.distance, 1.1f, 1e-4f);  // trunk radius 0.4 around x = 0
    EXPECT_GT(hit.point.y - 3.0f, isle.terrain->sampleHeight(hit.point) + 0.01f);

    // Straight down onto the ground: the hit and the sampled height agree.
    for (float x : {-37.3f, 12.9f, 55.55f}) {
        ASSERT_TRUE(Physics::raycast({x, 50, 21.7f}, {0, -1, 0}, 100, hit));
        EXPECT_EQ(hit.collider, isle.collider);
        EXPECT_NEAR(hit.point.y - 3.0f, isle.terrain->sampleHeight(hit.point), 1e-3f);
        EXPECT_GT(hit.normal.y, 0.5f);
    }
    // A slanting ray across the ground also lands on the surface.
    ASSERT_TRUE(Physics::raycast({-90, 40, -90}, {1, -0.3f, 0.8f}, 500, hit));
    EXPECT_NEAR(hit.point.y - 3.0f, isle.terrain->sampleHeight(hit.point), 1e-3f);
    // From below the ground sees nothing.
    EXPECT_FALSE(Physics::raycast({30, -5, 30}, {0, 1, 0}, 100));
}

TEST(TerrainCollider, FelledTreesStopColliding) {
    Runtime rt;
    Island isle;
    Vector3 origin{-1.5f, isle.groundY(-1.5f, 0) + 1.0f, 0};
    auto trees = isle.terrain->treeInstances();
    trees.erase(trees.begin());
    isle.terrain->setTreeInstances(trees);
    isle.terrain->setHeights(0, 0, isle.terrain->getHeights(0, 0, 0, 0));
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast(origin, {1, 0, 0}, 1.5f, hit));
    ASSERT_TRUE(Physics::raycast(origin, {1, 0, 0}, 20, hit));
    EXPECT_NEAR(hit.point.x, 9.6f, 1e-3f);  // the second tree
    // Editing the data directly and then writing an empty block catches the collider up too.
    isle.terrain->terrainData()->treeInstances.clear();
    isle.terrain->setHeights(0, 0, {});
    EXPECT_FALSE(Physics::raycast(origin, {1, 0, 0}, 20, hit));
}

TEST(TerrainCollider, ShapesOverlapTheGroundTreesAndWhatLiesBelow) {
    Runtime rt;
    Island isle;
    float g = isle.groundY(40, 40);
    EXPECT_TRUE(Physics::overlapSphere({40, g + 0.3f, 40}, 0.5f).size() == 1);
    EXPECT_TRUE(Physics::overlapSphere({40, g + 0.8f, 40}, 0.5f).empty());
    EXPECT_EQ(Physics::overlapSphere({40, g - 4.0f, 40}, 0.5f).size(), 1u);  // buried
    float t = isle.groundY(0, 0);
    EXPECT_EQ(Physics::overlapSphere({0.7f, t + 3.0f, 0}, 0.5f).size(), 1u);  // against the trunk
}

TEST(TerrainCollider, StaticGeometryHoldsTheLevelButNotBodiesOrTriggers) {
    Runtime rt;
    Island isle;
    GameObject* wall = rt.scene().createObject("wall");
    wall->addComponent<BoxCollider>();
    rt.scene().createObject("zone")->addComponent<SphereCollider>()->isTrigger = true;
    GameObject* crate = rt.scene().createObject("crate");
    crate->addComponent<BoxCollider>();
    crate->addComponent<RigidBody>();
    std::vector<Vector3> verts;
    std::vector<int> tris;
    PhysicsWorld::current()->collectStaticGeometry(verts, tris);
    const size_t ground = 64u * 64u * 2u, posts = 2u * 12u, wallTris = 12u;
    ASSERT_EQ(tris.size(), 3u * (ground + posts + wallTris));
    for (int i : tris) ASSERT_TRUE(i >= 0 && static_cast<size_t>(i) < verts.size());
    // Ground triangles face up; the box's faces face away from its centre.
    for (size_t k = 0; k < ground * 3; k += 3) {
        Vector3 n = Vector3::cross(verts[tris[k + 1]] - verts[tris[k]], verts[tris[k + 2]] - verts[tris[k]]);
        ASSERT_GT(n.y, 0.0f);
    }
    for (size_t k = 3 * (ground + posts); k < tris.size(); k += 3) {
        Vector3 a = verts[tris[k]], b = verts[tris[k + 1]], c = verts[tris[k + 2]];
        EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f);
    }
}

// A volume standing still on still ground: a tree planted into it is an enter, the tree
// felled an exit, though neither the volume nor the terrain's object moved.
TEST(TerrainCollider, AStillTriggerHearsTreesComeAndGo) {
    Runtime rt;
    Island isle;
    physics_test::Recorder::take();
    float g = isle.groundY(30, 30);
    BoxCollider* volume = physics_test::box("volume", {30, g + 2.0f, 30}, {1, 1, 1}, true);
    volume->gameObject()->addComponent<physics_test::Recorder>();
    rt.clock().fixedFrameTime = 0.02;
    rt.frame();
    rt.frame();
    EXPECT_TRUE(physics_test::Recorder::take().empty());

    auto before = isle.terrain->treeInstances();
    isle.plant({0.65f, 0, 0.65f});  // world (30, ?, 30)
    rt.frame();
    EXPECT_EQ(physics_test::Recorder::take(), std::vector<std::string>{"volume:enter:Island Terrain"});
    rt.frame();
    EXPECT_EQ(physics_test::Recorder::take(), std::vector<std::string>{"volume:stay:Island Terrain"});
    isle.terrain->setTreeInstances(before);
    rt.frame();
    EXPECT_EQ(physics_test::Recorder::take(), std::vector<std::string>{"volume:exit:Island Terrain"});
}
