// Engine core benchmarks: frame-hook dispatch, the sequence scheduler, scene loading.
// Each figure has its baseline measured in the same run (see bench/RESULTS.md).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
class Ticker : public Component {
public:
    int ticks = 0;
    float speed = 1.0f;
    std::string label;
    Vector3 offset;
    void update() override { ++ticks; }
};

constexpr int kComponents = 10000;

void fillScene(Runtime& rt, std::vector<Component*>& out) {
    for (int i = 0; i < kComponents; ++i) {
        auto* t = rt.scene().createObject("t" + std::to_string(i))->addComponent<Ticker>();
        out.push_back(t);
    }
    rt.frame();  // everything started
}
}  // namespace

REGISTER_CLASS(Ticker, engine::Component) {
    field("speed", &Ticker::speed);
    field("label", &Ticker::label);
    field("offset", &Ticker::offset);
}

// (a) The engine's frame-hook pass over 10,000 components.
static void BM_FrameHookDispatch(benchmark::State& state) {
    Runtime rt;
    std::vector<Component*> comps;
    fillScene(rt, comps);
    for (auto _ : state) rt.scene().runUpdate();
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameHookDispatch);

// Baseline for (a): a bare loop of virtual calls over the same objects.
static void BM_BareVirtualLoop(benchmark::State& state) {
    Runtime rt;
    std::vector<Component*> comps;
    fillScene(rt, comps);
    for (auto _ : state) {
        for (Component* c : comps) c->update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareVirtualLoop);

namespace {
class Sleeper : public Component {
public:
    Sequence sleep(float seconds) { co_await wait(seconds); }
    Sequence everyFrame() {
        for (;;) co_await wait(0.0f);
    }
};
}  // namespace

// (b) A whole frame of the 10,000-component scene, with and without 10,000 suspended
// sequences that are not due.
static void BM_FrameWithSuspendedSequences(benchmark::State& state) {
    Runtime rt;
    std::vector<Component*> comps;
    fillScene(rt, comps);
    auto* owner = rt.scene().createObject("owner")->addComponent<Sleeper>();
    rt.frame();
    for (int64_t i = 0; i < state.range(0); ++i) owner->startSequence(owner->sleep(1e6f));
    for (auto _ : state) rt.frame();
}
BENCHMARK(BM_FrameWithSuspendedSequences)->Arg(0)->Arg(10000);

// (b) Resuming due sequences: each of 10,000 sequences resumes every frame and waits again.
static void BM_ResumeDueSequence(benchmark::State& state) {
    Runtime rt;
    auto* owner = rt.scene().createObject("owner")->addComponent<Sleeper>();
    rt.frame();
    const int n = 10000;
    for (int i = 0; i < n; ++i) owner->startSequence(owner->everyFrame());
    int64_t frame = rt.clock().frameCount;
    double t = rt.clock().time;
    for (auto _ : state) {
        ++frame;
        t += 1.0 / 60.0;
        rt.scheduler().setClock(t, frame);
        rt.scheduler().resumeDue(t, frame);
    }
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeDueSequence);

namespace {
std::string sceneText(int objects) {
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        objs.push_back({{"name", "obj" + std::to_string(i)},
                        {"position", {i * 0.5, 0, i * 0.25}},
                        {"components",
                         {{{"class", "Ticker"}, {"speed", 1.5}, {"label", "crate"}, {"offset", {0, 1, 0}}}}}});
    }
    return nlohmann::json{{"objects", objs}}.dump();
}
}  // namespace

// (c) Loading a 5,000-object scene file, against parsing the same JSON alone.
static void BM_LoadScene5000(benchmark::State& state) {
    Runtime rt;
    ContentLibrary lib(".");
    std::string text = sceneText(5000);
    for (auto _ : state) {
        std::string error;
        auto scene = lib.loadSceneText("bench", text, "bench.json", error);
        if (!scene) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

static void BM_ParseJson5000(benchmark::State& state) {
    std::string text = sceneText(5000);
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_ParseJson5000)->Unit(benchmark::kMillisecond);

