// Animation benchmarks: the end-of-frame step of many animators and clip players, against
// the same frame with them disabled (see bench/RESULTS.md).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
// Builds one small state machine that all the animators share. Speed moves an animal between Idle
// and Walk, while the attack and death parameters add transitions whose conditions this benchmark
// never sets off.
std::shared_ptr<AnimatorController> creatureController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Speed", AnimatorParameterType::Float, {}}, {"attack", AnimatorParameterType::Bool, {}},
                     {"death", AnimatorParameterType::Trigger, {}}};
    AnimatorState idle, walk, attack, die;
    idle.name = "Idle";
    idle.loop = true;
    walk.name = "Walk";
    walk.loop = true;
    walk.rootVelocity = {0, 0, 1.5f};
    walk.zParameter = "Speed";
    attack.name = "Attack";
    die.name = "Die";
    c->states = {idle, walk, attack, die};
    auto to = [](std::string from, std::string dest, AnimatorCondition cond) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(dest);
        t.conditions = {std::move(cond)};
        return t;
    };
    using M = AnimatorConditionMode;
    // Both Speed tests use the same threshold from opposite sides, so a value of 1 leads from Idle
    // to Walk and 0 leads back.
    c->transitions = {to("Idle", "Walk", {"Speed", M::Greater, 0.1f}), to("Walk", "Idle", {"Speed", M::Less, 0.1f}),
                      to("Walk", "Attack", {"attack", M::If, 0}), to("Any", "Die", {"death", M::If, 0})};
    return c;
}

// range(0): animated objects; range(1): 1 with animation running, 0 with it disabled.
void BM_AnimationFrame(benchmark::State& state) {
    Runtime rt;
    auto controller = creatureController();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "idle";
    clip->length = 2;
    clip->wrapMode = WrapMode::Loop;
    const bool running = state.range(1) != 0;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = rt.scene().createObject("animal" + std::to_string(i));
        auto* a = go->addComponent<Animator>();
        a->setController(controller);
        a->applyRootMotion = true;
        // Odd objects walk and even ones idle: of 2000 animals, 1000 get a Speed of 1, above the
        // 0.1 threshold, and 1000 get 0.
        a->setFloat("Speed", (i % 2) ? 1.0f : 0.0f);
        auto* p = go->addComponent<ClipPlayer>();
        p->clip = clip;
        // Disabled only after the full setup, so both runs hold the same objects and components
        // and differ just in the animation work.
        a->setEnabled(running);
        p->setEnabled(running);
    }
    // An untimed first frame, so that first-frame work on the new components stays out of the
    // measurement.
    rt.frame();
    for (auto _ : state) rt.frame();
    // Counts one item per object per frame, so the reported rate is in animated objects: 100
    // iterations over 2000 objects are 200,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationFrame)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);
}  // namespace
