// What keeping the survivor camera's sight line clear costs a drawn frame: mission 1 running,
// the line from the player to the main camera tested against the scene's meshes, the
// island's terrain trees and the colliders. Its argument multiplies the island's trees (1: as
// shipped).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/platform/GameHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SightLine.h"
#include "engine/scene/GameObject.h"
#include "engine/terrain/Terrain.h"

using namespace engine;

namespace {
void BM_SightLineSurvivalIsland(benchmark::State& state) {
    GameHostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "tendays-sightline-bench";
    GameHost host(o);
    std::ostringstream out;
    CommandInterpreter console(host, out, ".");
    for (const char* line : {"prefs reset", "pref set Level_survival int 1", "pref set tutorial int 1",
                             "load GamePlay_Surv", "press @SkipButton", "until @ObjectiveDialouge.active == true within 30",
                             "press @ObjectiveOkButton", "wait 3"})
        console.execute(line);
    for (Terrain* t : host.runtime().findObjectsOfType<Terrain>()) {
        std::vector<TreeInstance> trees = t->treeInstances(), more;
        for (int k = 0; k < state.range(0); ++k)
            for (TreeInstance tree : trees) {
                tree.position.x = std::clamp(tree.position.x + 0.003f * static_cast<float>(k), 0.0f, 1.0f);
                more.push_back(tree);
            }
        t->setTreeInstances(more);
    }
    SightLine* sight = Camera::main() ? Camera::main()->getComponent<SightLine>() : nullptr;
    if (!sight) {
        state.SkipWithError("the main camera keeps no sight line");
        return;
    }
    (void)sight->clearDistance();  // the trees' parts are gathered once
    for (auto _ : state) benchmark::DoNotOptimize(sight->clearDistance());
}
BENCHMARK(BM_SightLineSurvivalIsland)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
}  // namespace
