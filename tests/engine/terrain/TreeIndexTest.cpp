/*
 * Checks that the tree index gives the same answer as a plain scan over all trees, down to which
 * of several equally near trees is named. Random terrains and queries cover the broad case, and
 * small fixed lists cover ties, non-finite numbers and an empty index. The last test goes through
 * Terrain, whose answers must follow both edits of the tree list and moves of its object. Answers
 * are positions in the list, with -1 for no tree.
 */
#include "engine/terrain/TreeIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"

using namespace engine;

namespace {
// Trees on a coarse lattice (so many stand at equal distances from lattice points, and some
// share a spot), over a terrain of random size and position.
struct RandomTerrain {
    std::shared_ptr<TerrainData> data = std::make_shared<TerrainData>();
    Terrain* terrain = nullptr;
    // World positions in the order of data->treeInstances, so an index into one is an index into
    // the other.
    std::vector<Vector3> world;

    RandomTerrain(std::mt19937& rng, int trees) {
        std::uniform_real_distribution<float> size(10, 2000), pos(-1000, 1000);
        std::uniform_int_distribution<int> lattice(0, 20);
        data->size = {size(rng), 50, size(rng)};
        data->treePrototypes.push_back({"Palm", 0.3f, 6.0f});
        for (int i = 0; i < trees; ++i) {
            TreeInstance t;
            // Each of x and z takes one of 21 values, giving 441 spots, so the larger terrains
            // must put several trees on one spot. The height is 0, 0.05 or 0.1 of 50 units: 0, 2.5
            // or 5.
            t.position = {lattice(rng) / 20.0f, lattice(rng) % 3 / 20.0f, lattice(rng) / 20.0f};
            data->treeInstances.push_back(t);
        }
        GameObject* go = Runtime::current().scene().createObject("Terrain");
        go->transform()->setPosition({std::round(pos(rng)), 0, std::round(pos(rng))});
        terrain = go->addComponent<Terrain>();
        terrain->setTerrainData(data);
        // Has to come after the position and data are set, since both go into a tree's world
        // position.
        for (const TreeInstance& t : data->treeInstances) world.push_back(terrain->treeWorldPosition(t));
    }
    // Query points: at trees, half-way between two trees, random, on the lattice, far away.
    Vector3 query(std::mt19937& rng) const {
        // Needs at least one tree: with an empty list size() - 1 would wrap round to a huge index.
        std::uniform_int_distribution<size_t> pick(0, world.size() - 1);
        std::uniform_int_distribution<int> kind(0, 4), lattice(-2, 22);
        std::uniform_real_distribution<float> unit(-0.2f, 1.2f);
        const Vector3 corner = terrain->position(), size = terrain->size();
        switch (kind(rng)) {
            case 0: return world[pick(rng)];
            case 1: return (world[pick(rng)] + world[pick(rng)]) * 0.5f;
            case 2: return corner + Vector3::scale({unit(rng), unit(rng), unit(rng)}, size);
            case 3: return corner + Vector3::scale({lattice(rng) / 20.0f, 0, lattice(rng) / 20.0f}, size);
            // Far outside on both axes: x runs from -8 to 48 terrain widths, z from -36 to 6
            // depths.
            default: return corner + Vector3::scale({unit(rng) * 40, 0, unit(rng) * -30}, size);
        }
    }
};
}  // namespace

TEST(TreeIndex, AnswersExactlyAsTheLinearScanOnRandomTerrainsTiesIncluded) {
    // One fixed seed drives terrains and queries alike, so a failing terrain number can be run
    // again.
    std::mt19937 rng(20261224);
    for (int terrainNo = 0; terrainNo < 40; ++terrainNo) {
        Runtime rt;
        // Every fourth terrain is tiny, with 1 to 10 trees; the rest grow from 87 to 1493.
        const int trees = terrainNo % 4 == 0 ? 1 + terrainNo / 4 : 50 + terrainNo * 37;
        RandomTerrain t(rng, trees);
        for (int q = 0; q < 400; ++q) {
            Vector3 p = t.query(rng);
            ASSERT_EQ(t.terrain->nearestTree(p), TreeIndex::nearestByScan(t.world, p))
                << "terrain " << terrainNo << ", " << trees << " trees, query " << p.x << " " << p.y << " " << p.z;
        }
    }
}

TEST(TreeIndex, OfTwoTreesAsNearTheEarlierInTheListWins) {
    // Both orders are tried, because an index that broke ties by coordinate would pass one of them
    // by luck. The third tree is 7 away against 5, so it never wins.
    for (bool leftFirst : {true, false}) {
        std::vector<Vector3> trees = {{5, 0, 0}, {-5, 0, 0}, {0, 0, 7}};
        if (leftFirst) std::swap(trees[0], trees[1]);
        TreeIndex index;
        index.build(trees);
        EXPECT_EQ(index.nearest({0, 0, 0}), 0);
        EXPECT_EQ(index.nearest({0, 3, 0}), 0);
    }
}

TEST(TreeIndex, OddPositionsAndQueriesGiveTheScansAnswer) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // 3e38 fits in a float but its square overflows to infinity, so that tree's distance may
    // compare like the infinite one. The last tree repeats the third, adding a tie.
    const std::vector<Vector3> trees = {{nan, 0, 0}, {inf, 0, 0}, {3, 0, 4}, {3e38f, 0, 0}, {3, 0, 4}};
    TreeIndex index;
    index.build(trees);
    for (Vector3 q : {Vector3{0, 0, 0}, Vector3{nan, 0, 0}, Vector3{inf, 0, 0}, Vector3{-3e38f, 0, 0}, Vector3{1e30f, 0, 1e30f}})
        EXPECT_EQ(index.nearest(q), TreeIndex::nearestByScan(trees, q)) << q.x;
    // Building again replaces the earlier trees, so nothing is left to find.
    index.build({});
    EXPECT_EQ(index.nearest({0, 0, 0}), -1);
}

TEST(TreeIndex, TheTerrainsIndexFollowsFelledAndRestoredTrees) {
    Runtime rt;
    auto data = std::make_shared<TerrainData>();
    data->size = {100, 10, 100};
    data->treePrototypes.push_back({"Palm", 0.3f, 6.0f});
    for (float x : {0.1f, 0.2f, 0.3f}) data->treeInstances.push_back(TreeInstance{{x, 0, 0.5f}});
    auto* terrain = rt.scene().createObject("Terrain")->addComponent<Terrain>();
    terrain->setTerrainData(data);
    const auto original = terrain->treeInstances();
    // The trees stand at x = 10, 20 and 30, so 21 is nearest to the second.
    EXPECT_EQ(terrain->nearestTree({21, 0, 50}), 1);
    auto felled = original;
    felled.erase(felled.begin() + 1);
    terrain->setTreeInstances(felled);
    EXPECT_EQ(terrain->nearestTree({21, 0, 50}), 1);  // now the tree at 30, second in the list
    EXPECT_EQ(terrain->nearestTree({12, 0, 50}), 0);
    terrain->transform()->setPosition({-100, 0, 0});
    // The trees are now at -90 and -70. An index still holding the old positions would answer 0,
    // as 10 is nearer to -72 than 30 is.
    EXPECT_EQ(terrain->nearestTree({-72, 0, 50}), 1);
    terrain->transform()->setPosition({0, 0, 0});
    terrain->setTreeInstances(original);
    EXPECT_EQ(terrain->nearestTree({21, 0, 50}), 1);
    terrain->setTreeInstances({});
    EXPECT_EQ(terrain->nearestTree({21, 0, 50}), -1);
}
