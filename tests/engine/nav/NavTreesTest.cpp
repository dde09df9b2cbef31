/*
 * Changes a terrain's trees while the scene is loaded and checks that the mesh follows: felled
 * trees open the floor, and restoring them brings back the earlier mesh from the cache. Clearing
 * sets up the scene, and setTreeInstances is the step that leads to a new mesh. Mesh pointers and
 * NavMeshCache::buildCount() tell a cached mesh from a rebuilt one. The count is shared by the
 * whole process, so tests compare it before and after.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"

using namespace engine;

namespace {
// A clearing with a row of trees across it from z = -12 to 12 at x = 0, leaving no gap, and
// a lone tree at (10, 0, 10).
struct Clearing {
    Runtime rt;
    std::shared_ptr<TerrainData> data = std::make_shared<TerrainData>();
    Terrain* terrain = nullptr;

    Clearing() {
        auto scene = std::make_unique<Scene>("Clearing");
        data->heightmapResolution = 5;
        data->size = {40, 10, 40};
        data->heights.assign(25, 0.0f);
        data->treePrototypes.push_back({"Pine", 0.6f, 6.0f});
        data->treeInstances.push_back({{0.75f, 0, 0.75f}});
        // Tree i stands at z = (8 + i) / 40 * 40 - 20 = i - 12. Trees one unit apart with a radius
        // of 0.6 overlap, which closes the row. The lone tree was added first, so row tree i has
        // index i + 1 in the list.
        for (int i = 0; i <= 24; ++i) data->treeInstances.push_back({{0.5f, 0, (8.0f + i) / 40.0f}});
        GameObject* ground = scene->createObject("Terrain");
        ground->transform()->setPosition({-20, 0, -20});
        terrain = ground->addComponent<Terrain>();
        terrain->setTerrainData(data);
        ground->addComponent<TerrainCollider>();
        rt.setScene(std::move(scene));
    }
    [[nodiscard]] std::shared_ptr<NavMesh> mesh() const { return Navigation::current()->mesh(); }
    // The short reach keeps floor beside a tree from counting as floor at its trunk.
    [[nodiscard]] bool floorAt(Vector3 p) const {
        NavHit hit;
        return mesh()->samplePosition(p, 0.3f, hit);
    }
    // Gives the length of a complete walk, or -1 when there is no path or a partial one.
    [[nodiscard]] float walk(Vector3 from, Vector3 to) const {
        NavPath path;
        if (!mesh()->calculatePath(from, to, path) || path.status != NavPathStatus::Complete) return -1;
        return path.length();
    }
};
}  // namespace

TEST(NavTrees, AFelledTreeStopsBlockingAndARestoredOneBlocksAgain) {
    Clearing c;
    // A copy, because the terrain shares the data object and its list is about to be replaced.
    const auto original = c.data->treeInstances;
    // Holding the old mesh also keeps its address from being reused, so the pointer comparisons
    // below can be relied on.
    const std::shared_ptr<NavMesh> before = c.mesh();
    ASSERT_TRUE(before);
    EXPECT_FALSE(c.floorAt({10, 0, 10}));
    const float around = c.walk({-5, 0, 0}, {5, 0, 0});
    // Straight across is 10 units. Going round the row's end at z = 12 takes at least two legs of
    // 13, so 26.
    ASSERT_GT(around, 20.0f);  // round an end of the row

    auto felled = original;
    // The row is cut before the lone tree is removed, as removing the first element shifts the
    // rest by one. Indexes 12 to 14 are i = 11 to 13.
    felled.erase(felled.begin() + 12, felled.begin() + 15);  // the row's trees at z = -1, 0 and 1
    felled.erase(felled.begin());                            // the lone tree
    c.terrain->setTreeInstances(felled);
    ASSERT_TRUE(c.mesh());
    EXPECT_NE(c.mesh(), before);
    EXPECT_TRUE(c.floorAt({10, 0, 10}));
    // The trees left at z = -2 and 2 have a radius of 0.6, so 2.8 units lie open between them.
    EXPECT_LT(c.walk({-5, 0, 0}, {5, 0, 0}), 10.5f);  // through the gap
    EXPECT_FALSE(c.floorAt({0, 0, 5}));               // the rest of the row still stands
    EXPECT_EQ(c.mesh()->tileCount(), before->tileCount());

    const int builds = NavMeshCache::buildCount();
    c.terrain->setTreeInstances(original);
    EXPECT_EQ(c.mesh(), before);  // the scene as it was: its first mesh, from the cache
    EXPECT_EQ(NavMeshCache::buildCount(), builds);
    EXPECT_FALSE(c.floorAt({10, 0, 10}));
    EXPECT_NEAR(c.walk({-5, 0, 0}, {5, 0, 0}), around, 1e-3);
}

TEST(NavTrees, ADayOfFellingKeepsTheScenesOwnMeshCached) {
    Clearing c;
    const auto original = c.data->treeInstances;
    const std::shared_ptr<NavMesh> first = c.mesh();
    ASSERT_TRUE(first);
    auto trees = original;
    // Makes more different meshes than the cache has room for, so the first one would be pushed
    // out if it were treated like the rest.
    for (size_t felled = 0; felled < NavMeshCache::kCapacity + 2; ++felled) {
        trees.pop_back();
        c.terrain->setTreeInstances(trees);
        ASSERT_NE(c.mesh(), first);
    }
    const int builds = NavMeshCache::buildCount();
    c.terrain->setTreeInstances(original);  // grown back for the next day
    EXPECT_EQ(c.mesh(), first);
    // An explicit build of the unchanged scene has to find the cached mesh too; the count below
    // covers both steps.
    Navigation::current()->build(c.rt.scene());  // and the scene loaded again
    EXPECT_EQ(c.mesh(), first);
    EXPECT_EQ(NavMeshCache::buildCount(), builds);
}

TEST(NavTrees, TheRebuiltTilesMatchABuildFromScratch) {
    Clearing c;
    auto felled = c.data->treeInstances;
    felled.erase(felled.begin() + 12, felled.begin() + 15);
    c.terrain->setTreeInstances(felled);
    const float rebuilt = c.walk({-5, 0, 0}, {5, 0, 0});
    const int polygons = c.mesh()->polygonCount();
    // Without this the build could hand back the cached mesh, and the test would compare it with
    // itself.
    NavMeshCache::clear();
    Navigation::current()->build(c.rt.scene());
    EXPECT_NEAR(c.walk({-5, 0, 0}, {5, 0, 0}), rebuilt, 1e-3);
    EXPECT_EQ(c.mesh()->polygonCount(), polygons);
}

TEST(NavTrees, AnAgentMovesOverToTheNewMesh) {
    Clearing c;
    GameObject* deer = c.rt.scene().createObject("Deer");
    deer->transform()->setPosition({-5, 0, 0});
    auto* agent = deer->addComponent<NavAgent>();
    // Lets the agent take its place on the old mesh before the trees change.
    c.rt.frame();
    auto felled = c.data->treeInstances;
    felled.erase(felled.begin() + 12, felled.begin() + 15);
    c.terrain->setTreeInstances(felled);
    agent->setDestination({5, 0, 0});
    c.rt.frames(60 * 8);
    EXPECT_LT(Vector3::distance(deer->transform()->position(), {5, 0, 0}), 0.6f);
}

TEST(NavTrees, GroundThatMovedItsBoundsIsBuiltAnewWhole) {
    Clearing c;
    NavGeometry wider = Navigation::gatherGeometry(c.rt.scene());
    // The patch lies outside the terrain's -20 to 20, so the bounds grow, and the old tiles no
    // longer fit the new grid.
    wider.addQuad({-30, 0, -30}, {-30, 0, -22}, {-22, 0, -22}, {-22, 0, -30}, NavSurface::Ground);
    std::string error;
    auto rebuilt = NavMeshBuilder::rebuildTiles(*c.mesh(), wider, {}, error);
    ASSERT_TRUE(rebuilt) << error;
    // Uses the old mesh's settings, so that polygon and tile counts can be compared.
    auto whole = NavMeshBuilder::build(wider, c.mesh()->settings(), error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(rebuilt->polygonCount(), whole->polygonCount());
    EXPECT_EQ(rebuilt->tileCount(), whole->tileCount());
    NavHit hit;
    EXPECT_TRUE(rebuilt->samplePosition({-26, 0, -26}, 0.3f, hit));
}
