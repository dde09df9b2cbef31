// The CPU cost of drawing the survival island each frame at 1280x720: mission 1 running,
// seen through the main camera. BM_DrawListSurvivalIsland is the work the window does before
// it talks to OpenGL: collecting the render data, culling, batching (terrain trees included)
// and laying out the UI. Its argument multiplies the island's trees (1: as shipped), to show
// the draw count does not follow the tree count. BM_DrawFrameSurvivalIslandGl draws whole
// frames through OpenGL when a display is present (skipped otherwise); under Mesa's software
// renderer its time includes the rasterizing itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/platform/GameHost.h"
#include "engine/render/RenderQueue.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/UILayout.h"
#include "engine/window/DesktopBackend.h"

using namespace engine;

namespace {
constexpr int kWidth = 1280, kHeight = 720;

// Mission 1 past its story and objective dialog, the fade from black over.
std::unique_ptr<GameHost> missionOne(FramePresenter* presenter) {
    GameHostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "tendays-render-bench";
    o.presenter = presenter;
    auto host = std::make_unique<GameHost>(o);
    std::ostringstream out;
    CommandInterpreter console(*host, out, ".");
    for (const char* line : {"prefs reset", "pref set Level_survival int 1", "pref set tutorial int 1",
                             "load GamePlay_Surv", "press @SkipButton", "until @ObjectiveDialouge.active == true within 30",
                             "press @ObjectiveOkButton", "wait 3"})
        console.execute(line);
    return host;
}

// Every tree of the island `factor` times, each copy moved a little.
void multiplyTrees(Runtime& rt, int factor) {
    if (factor <= 1) return;
    for (Terrain* t : rt.findObjectsOfType<Terrain>()) {
        std::vector<TreeInstance> trees = t->treeInstances(), more;
        for (int k = 0; k < factor; ++k)
            for (TreeInstance tree : trees) {
                tree.position.x = std::clamp(tree.position.x + 0.003f * static_cast<float>(k), 0.0f, 1.0f);
                tree.position.z = std::clamp(tree.position.z + 0.002f * static_cast<float>(k), 0.0f, 1.0f);
                more.push_back(tree);
            }
        t->setTreeInstances(more);
    }
}

int treeCount(Runtime& rt) {
    int n = 0;
    for (Terrain* t : rt.findObjectsOfType<Terrain>()) n += t->treeInstanceCount();
    return n;
}

void BM_DrawListSurvivalIsland(benchmark::State& state) {
    auto host = missionOne(nullptr);
    Runtime& rt = host->runtime();
    multiplyTrees(rt, static_cast<int>(state.range(0)));
    RenderQueue queue;
    UILayout layout;
    size_t draws = 0, drawnTrees = 0;
    for (auto _ : state) {
        RenderFrame frame = RenderWorld::collect(rt);
        draws = 0;
        for (const CameraItem& camera : frame.cameras) {
            queue.build(frame, camera, static_cast<float>(kWidth) / kHeight);
            // The sky, each terrain, each batch.
            draws += 1 + queue.terrains().size() + queue.batches().size();
            drawnTrees = queue.drawnTrees();
        }
        layout.build(rt, kWidth, kHeight);
        benchmark::DoNotOptimize(layout.nodes().data());
    }
    state.counters["trees"] = treeCount(rt);
    state.counters["trees_in_view"] = static_cast<double>(drawnTrees);
    state.counters["scene_draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_DrawListSurvivalIsland)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DrawFrameSurvivalIslandGl(benchmark::State& state) {
    if (!Window::displayPresent()) {
        state.SkipWithError("no display: run under xvfb-run to draw through OpenGL");
        return;
    }
    DesktopBackend backend;
    DesktopOptions o;
    o.playerInput = false;
    o.realTime = false;
    o.paced = false;
    o.sound = false;
    o.window.vsync = false;
    o.window.width = kWidth;
    o.window.height = kHeight;
    std::string error;
    if (!backend.open(o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto host = missionOne(&backend);
    Runtime& rt = host->runtime();
    multiplyTrees(rt, static_cast<int>(state.range(0)));
    for (auto _ : state) backend.present(rt);
    state.counters["trees"] = treeCount(rt);
    state.counters["draw_calls"] = backend.drawCalls();
}
BENCHMARK(BM_DrawFrameSurvivalIslandGl)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
