// Whole frames of the heaviest views through OpenGL at 1280x720, as a player's window draws
// them: the camp on day 1, the hunting grounds of day 5 among the deer, the raft on the bay on
// day 6 (at rest: older builds had no stick to drive it by). Needs a display (run under
// xvfb-run; under Mesa's software renderer the time is mostly the rasterizing). Counters: the
// window's draw calls (scene, map and UI) and the scene's submitted triangles.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/platform/GameHost.h"
#include "engine/window/DesktopBackend.h"

using namespace engine;

namespace {
constexpr int kWidth = 1280, kHeight = 720;

const std::vector<std::vector<const char*>>& views() {
    static const std::vector<std::vector<const char*>> v = {
        {"pref set Level_survival int 1", "load GamePlay_Surv", "press @SkipButton",
         "until @ObjectiveDialouge.active == true within 30", "press @ObjectiveOkButton", "wait 3"},
        {"pref set Level_survival int 5", "pref set unlocking_no_pref_survival int 5", "load GamePlay_Surv",
         "press @SkipButton", "frames 1", "press @ObjectiveOkButton", "place @Player at @Gazelle_1 3 0 3", "wait 2"},
        {"pref set Level_survival int 6", "pref set unlocking_no_pref_survival int 6", "load GamePlay_Surv",
         "press @SkipButton", "frames 1", "press @ObjectiveOkButton", "wait 3"},
    };
    return v;
}

void BM_DrawHeavyViewGl(benchmark::State& state) {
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
    GameHostOptions h;
    h.dataDir = std::filesystem::temp_directory_path() / "tendays-look-bench";
    h.presenter = &backend;
    GameHost host(h);
    std::ostringstream out;
    CommandInterpreter console(host, out, ".");
    console.execute("prefs reset");
    console.execute("pref set tutorial int 1");
    try {
        for (const char* line : views().at(static_cast<size_t>(state.range(0)))) console.execute(line);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Runtime& rt = host.runtime();
    for (auto _ : state) backend.present(rt);
    state.counters["draw_calls"] = backend.drawCalls();
#if __has_include("engine/render/FramePlan.h")
    state.counters["scene_triangles"] = static_cast<double>(backend.sceneSubmitted().triangles);
#endif
}
// 0: the camp on day 1, 1: the hunting grounds on day 5, 2: the raft on the bay on day 6.
BENCHMARK(BM_DrawHeavyViewGl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
}  // namespace
