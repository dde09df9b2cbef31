// The nearest-tree search of the axe: a terrain of 1,000 x 1,000 units with 1,000 or 10,000
// trees scattered at random, asked for the tree nearest to one of 256 fixed points near the
// trees (where the axe's ray would hit a trunk). The baseline is the plain scan: every tree
// of the terrain's list, in order, its world position and its distance, keeping the first
// with the smallest distance. Both return the same index.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"

using namespace engine;

namespace {
struct Forest {
    Runtime rt;
    Terrain* terrain = nullptr;
    std::vector<Vector3> points;

    explicit Forest(int trees) {
        Random::seed(4242);
        auto data = std::make_shared<TerrainData>();
        data->size = {1000, 50, 1000};
        data->treePrototypes.push_back({"Palm", 0.3f, 6.0f});
        for (int i = 0; i < trees; ++i)
            data->treeInstances.push_back(TreeInstance{{Random::value(), 0, Random::value()}});
        GameObject* go = rt.scene().createObject("Terrain");
        go->transform()->setPosition({-500, 0, -500});
        terrain = go->addComponent<Terrain>();
        terrain->setTerrainData(data);
        for (int i = 0; i < 256; ++i) {
            const TreeInstance& t = data->treeInstances[static_cast<size_t>(Random::range(0, trees))];
            points.push_back(terrain->treeWorldPosition(t) + Vector3{Random::range(-0.4f, 0.4f), 1.5f, 0.3f});
        }
        (void)terrain->nearestTree(points[0]);  // builds the index outside the timing
    }
};

int32_t scan(const Terrain& terrain, Vector3 point) {
    float best = std::numeric_limits<float>::max();
    int32_t index = -1;
    const auto& trees = terrain.terrainData()->treeInstances;
    for (size_t i = 0; i < trees.size(); ++i) {
        float d = Vector3::distance(terrain.treeWorldPosition(trees[i]), point);
        if (d < best) {
            best = d;
            index = static_cast<int32_t>(i);
        }
    }
    return index;
}

void BM_NearestTreeIndex(benchmark::State& state) {
    Forest f(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f.terrain->nearestTree(f.points[i++ & 255]));
}

void BM_NearestTreeScan(benchmark::State& state) {
    Forest f(static_cast<int>(state.range(0)));
    for (const Vector3& p : f.points)
        if (scan(*f.terrain, p) != f.terrain->nearestTree(p)) state.SkipWithError("the index and the scan disagree");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(scan(*f.terrain, f.points[i++ & 255]));
}
}  // namespace

BENCHMARK(BM_NearestTreeIndex)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NearestTreeScan)->Arg(1000)->Arg(10000);
