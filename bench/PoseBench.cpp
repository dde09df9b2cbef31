// Pose benchmarks: collecting a frame's render data with 50 survivors walking, running and
// standing in their state machines, each posed from its clips (some mid-cross-fade) into the
// bone palette, against the same frame with bone-less copies of the body (no poses). The
// skinning itself runs in the vertex shader (see bench/RESULTS.md).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// range(0): characters; range(1): 1 posed, 0 the same bodies without bones.
void BM_PoseFrame(benchmark::State& state) {
    ContentLibrary lib("content");
    ContentLibrary::setCurrent(&lib);
    auto body = lib.asset<Mesh>("Mesh", "SurvivorPlayerModel");
    auto controller = lib.asset<AnimatorController>("AnimatorController", "PlayerLocomotion");
    if (!body || !controller) {
        state.SkipWithError("run from the repository's root: content/ not found");
        ContentLibrary::setCurrent(nullptr);
        return;
    }
    // No game code listens here: the clips' events are left out (this library is the bench's own).
    for (AnimatorState& s : controller->states)
        if (s.clip) s.clip->events.clear();
    std::shared_ptr<Mesh> still = body->copy();
    still->skeleton.reset();
    {
        Runtime rt;
        std::vector<Animator*> animators;
        for (int i = 0; i < state.range(0); ++i) {
            GameObject* go = rt.scene().createObject("survivor" + std::to_string(i));
            go->transform()->setPosition({static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2});
            auto* a = go->addComponent<Animator>();
            a->setController(controller);
            a->setFloat("Speed", i % 3 == 0 ? 0.0f : 1.0f);
            a->setBool("Run", i % 3 == 2);
            auto* r = go->addComponent<SkinnedMeshRenderer>();
            r->mesh = state.range(1) ? body : still;
            // Spread over their cycles; every seventh is caught in a cross-fade each frame.
            for (int k = 0; k < i % 11; ++k) a->advance(0.07f);
            animators.push_back(a);
        }
        size_t palette = 0;
        int frame = 0;
        for (auto _ : state) {
            for (size_t i = 0; i < animators.size(); ++i)
                if ((static_cast<int>(i) + frame) % 7 == 0) animators[i]->setBool("Run", !animators[i]->getBool("Run"));
            for (Animator* a : animators) a->advance(1.0f / 60);
            RenderFrame f = RenderWorld::collect(rt);
            palette = f.bonePalette.size();
            benchmark::DoNotOptimize(f.draws.data());
            ++frame;
        }
        state.counters["bone_matrices"] = static_cast<double>(palette);
    }
    ContentLibrary::setCurrent(nullptr);
}
BENCHMARK(BM_PoseFrame)->Args({50, 1})->Args({50, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
