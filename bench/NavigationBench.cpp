// Navigation costs on an island-sized mesh: 1000 x 1000 units of rolling terrain with a few
// hundred rocks and walls. Path queries run between far-apart points; agents walk long
// paths so that each measured step is ordinary walking.
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
// Side of the square island in units. It sets the grid spacing, the area for obstacles and the
// least distance between path ends, so changing it changes all the figures.
constexpr float kIsland = 1000;

// Gives the same island on every call, which lets the shared mesh, the build benchmark and the
// agents' scene stand for one terrain. The ground has 251 samples a side, so 250 gaps of 1000 /
// 250 = 4 units.
NavGeometry islandGeometry() {
    NavGeometry g;
    const int n = 251;
    const float spacing = kIsland / static_cast<float>(n - 1);
    std::vector<float> heights(static_cast<size_t>(n) * n);
    // Heights are stored row by row, x running fastest: sample (x 3, z 2) sits at 2 * 251 + 3 =
    // 505. The noise moves 0.03 per sample, or 7.5 over a whole side, which makes broad hills.
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            heights[static_cast<size_t>(z) * n + static_cast<size_t>(x)] =
                12 * mathf::perlinNoise(static_cast<float>(x) * 0.03f, static_cast<float>(z) * 0.03f);
    g.addHeightGrid({0, 0, 0}, spacing, n, n, heights, NavSurface::Ground);
    // Reseeding here makes the obstacles independent of earlier draws. The order of the draws
    // below matters as well: adding or moving one shifts every later obstacle.
    Random::seed(42);
    for (int i = 0; i < 400; ++i) {
        Vector3 at{Random::range(20.0f, kIsland - 20), 6, Random::range(20.0f, kIsland - 20)};
        // Every eighth obstacle is a wall, 50 of the 400, thin and 20 to 60 units long. The other
        // 350 are rocks 1 to 6 units wide.
        bool wall = i % 8 == 0;
        Vector3 size = wall ? Vector3{2, 20, Random::range(20.0f, 60.0f)}
                            : Vector3{Random::range(1.0f, 6.0f), 20, Random::range(1.0f, 6.0f)};
        g.addBox(at, size, Quaternion::euler(0, Random::range(0.0f, 180.0f), 0), NavSurface::Obstacle);
    }
    return g;
}

// The engine's default settings: agent radius 0.5, 0.3-unit voxels, 128-voxel tiles.
NavBuildSettings islandSettings() { return {}; }

// Built on the first call and then shared, so the long build happens once, in the setup of
// whichever benchmark asks first and outside its timed loop.
std::shared_ptr<NavMesh>& island() {
    static std::shared_ptr<NavMesh> mesh = [] {
        std::string error;
        auto m = NavMeshBuilder::build(islandGeometry(), islandSettings(), error);
        if (!m) std::fprintf(stderr, "island build failed: %s\n", error.c_str());
        return m;
    }();
    return mesh;
}

// Start and end points on opposite sides of the island.
std::vector<std::pair<Vector3, Vector3>> crossings(NavMesh& mesh, int count) {
    std::vector<std::pair<Vector3, Vector3>> out;
    Random::seed(9);
    // Draws pairs until enough are far apart: anything closer than 0.7 * 1000 = 700 units is
    // thrown away. The loop ends only once `count` pairs are found, so the mesh must have walkable
    // ground that far apart.
    while (static_cast<int>(out.size()) < count) {
        Vector3 a, b;
        if (!mesh.randomPoint(a) || !mesh.randomPoint(b)) continue;
        if (Vector3::distance(a, b) < 0.7f * kIsland) continue;
        out.emplace_back(a, b);
    }
    return out;
}

// Sorts the caller's samples in place and needs at least one.
void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    // Picks a sample by rank without interpolating: with 1001 samples, p50 is index 500 and p99 is
    // index 990.
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_IslandBuild(benchmark::State& state) {
    // Made once outside the loop, so the measured time is the mesh build and not the making of the
    // terrain.
    NavGeometry g = islandGeometry();
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMeshBuilder::build(g, islandSettings(), error);
        state.counters["tiles"] = mesh ? mesh->tileCount() : 0;
        state.counters["polygons"] = mesh ? mesh->polygonCount() : 0;
    }
}
BENCHMARK(BM_IslandBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// Our query: nearest polygons, A*, string pulling into corners.
void BM_IslandPathQuery(benchmark::State& state) {
    NavMesh& mesh = *island();
    auto pairs = crossings(mesh, 500);
    std::vector<double> micros;
    NavPath path;
    size_t i = 0;
    for (auto _ : state) {
        // Goes round the 500 pairs, so the 501st query repeats the first pair.
        const auto& [a, b] = pairs[i++ % pairs.size()];
        // Each query is timed on its own because percentiles need the single values, which the
        // benchmark's own mean does not give. Storing the sample falls outside t0 to t1.
        auto t0 = std::chrono::steady_clock::now();
        bool ok = mesh.calculatePath(a, b, path);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    reportPercentiles(state, micros);
}
BENCHMARK(BM_IslandPathQuery)->Unit(benchmark::kMicrosecond);



// Baseline: bare Detour on the same mesh and points, without our wrapper.
void BM_IslandPathQueryBareDetour(benchmark::State& state) {
    NavMesh& mesh = *island();
    auto pairs = crossings(mesh, 500);
    dtNavMeshQuery& q = mesh.query();
    // Room for 4096 polygons and 2048 corners of three floats each. The same limits are passed to
    // Detour below as the most it may write, so the sizes and the arguments must change together.
    std::vector<dtPolyRef> polys(4096);
    std::vector<float> corners(2048 * 3);
    std::vector<double> micros;
    // Half extents of the search box round each end point, making a box 4 x 8 x 4 units.
    const float half[3] = {2, 4, 2};
    size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = pairs[i++ % pairs.size()];
        auto t0 = std::chrono::steady_clock::now();
        dtPolyRef sa = 0, sb = 0;
        float pa[3], pb[3];
        // Passing &a.x as a three-float position relies on Vector3 keeping x, y and z next to each
        // other. The snapped points pa and pb, not the raw ones, go into the two searches that
        // follow.
        q.findNearestPoly(&a.x, half, &mesh.filter(), &sa, pa);
        q.findNearestPoly(&b.x, half, &mesh.filter(), &sb, pb);
        int np = 0, nc = 0;
        q.findPath(sa, sb, pa, pb, &mesh.filter(), polys.data(), &np, 4096);
        // Pulls the corridor of `np` polygons tight into corner points. The null arguments skip
        // the per-corner flags and polygon references.
        q.findStraightPath(pa, pb, polys.data(), np, corners.data(), nullptr, nullptr, &nc, 2048);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nc);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    reportPercentiles(state, micros);
}
BENCHMARK(BM_IslandPathQueryBareDetour)->Unit(benchmark::kMicrosecond);

// One physics step of the navigation system with N agents walking back and forth across the
// island; reports the time per agent.
void BM_AgentsStep(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    // Registered before the scene is set, so the island is on offer when navigation geometry is
    // gathered. The source list outlives this function, which is why the id is kept for removal at
    // the end.
    int feed = Navigation::addGeometrySource([](const Scene&, NavGeometry& g) { g.append(islandGeometry()); });
    Runtime rt;
    auto scene = std::make_unique<Scene>("Island");
    auto pairs = crossings(*island(), static_cast<int>(count));
    std::vector<NavAgent*> agents;
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = scene->createObject("Animal");
        go->transform()->setPosition(pairs[i].first);
        agents.push_back(go->addComponent<NavAgent>());
    }
    rt.setScene(std::move(scene));
    // Fetched after setScene(), when the runtime has its scene with the agents in it.
    Navigation* nav = Navigation::current();
    std::vector<bool> outward(count, true);
    for (size_t i = 0; i < count; ++i) agents[i]->setDestination(pairs[i].second);
    double micros = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Steps navigation directly and not through rt.frame(), so no other per-frame work enters
        // the figure.
        nav->physicsStep(0.02f);
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        // Every 500 steps, or 10 simulated seconds, agents within 1 unit of their goal are turned
        // round. The timer is paused because setting a destination is not ordinary walking.
        if (++steps % 500 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < count; ++i)
                if (agents[i]->remainingDistance() < 1) {
                    // True means heading for the pair's second point, false for the first, so each
                    // flip sends the agent back the way it came.
                    outward[i] = !outward[i];
                    agents[i]->setDestination(outward[i] ? pairs[i].second : pairs[i].first);
                }
            state.ResumeTiming();
        }
    }
    // For example, 1000 steps of 50 agents taking 100,000 microseconds in all give 2 per agent and
    // step.
    state.counters["us_per_agent"] = micros / static_cast<double>(steps) / static_cast<double>(count);
    // Without this, a later scene in the same process would be given the island's geometry too.
    Navigation::removeGeometrySource(feed);
}
BENCHMARK(BM_AgentsStep)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
}  // namespace

// Supplies main() for the registered benchmarks. The other benchmark sources only register theirs,
// and a second main() in the same program would not link.
BENCHMARK_MAIN();
