// The survival island as the game runs it: loading its scene with the navigation mesh taken
// from the data folder's cache against building it, and one frame of a hunting day with the
// survivor walking among the animals.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/input/PlayerInput.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

GameHostOptions in(const std::filesystem::path& data) {
    GameHostOptions o;
    o.dataDir = data;
    return o;
}

std::filesystem::path benchFolder(const char* name) {
    std::filesystem::path p = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

void loadIsland(GameHost& host) {
    host.runtime().requestLoad("GamePlay_Surv");
    host.runtime().frame();
}

// Arg 1: the mesh is in the data folder's cache (as on every start after the first); 0: built.
void BM_LoadSurvivalScene(benchmark::State& state) {
    const bool cached = state.range(0) == 1;
    std::filesystem::path data = benchFolder("tendays-bench-load");
    if (cached) {
        GameHost warm(in(data));
        loadIsland(warm);  // writes the cache
    }
    for (auto _ : state) {
        NavMeshCache::clear();  // as in a new process
        if (!cached) std::filesystem::remove_all(data / "navcache");
        GameHost host(in(data));
        loadIsland(host);
        benchmark::DoNotOptimize(host.runtime().scene().objects().size());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LoadSurvivalScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of day `mission` after its story: the survivor walks with the stick held, the day's
// animals and sharks awake.
void BM_MissionFrame(benchmark::State& state) {
    std::filesystem::path data = benchFolder("tendays-bench-frame");
    GameHost host(in(data));
    host.prefs().setInt("Level_survival", static_cast<int>(state.range(0)));
    host.prefs().setInt("tutorial", 1);
    loadIsland(host);
    Runtime& rt = host.runtime();
    auto pressIfShown = [&](const char* name) {
        for (const auto& o : rt.scene().objects())
            if (o->name == name && o->activeInHierarchy()) PlayerInput::press(*o);
    };
    pressIfShown("SkipButton");
    rt.frames(60);
    pressIfShown("ObjectiveOkButton");
    PlayerInput::holdAxis("Vertical", 1);
    rt.frames(60);
    for (auto _ : state) rt.frame();
    PlayerInput::holdAxis("Vertical", 0);
    state.SetLabel(std::to_string(rt.scene().componentCount()) + " components");
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MissionFrame)->Arg(4)->Arg(5)->Arg(7)->Arg(8)->Arg(9)->Unit(benchmark::kMicrosecond);
}  // namespace
