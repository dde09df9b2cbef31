// The heaviest hunting step: the survival scene of mission 7 with every predator of the
// island (two lions, two bears, two wolves) and both deer awake round the player and chasing,
// the sharks swimming their lanes, the dog and the camp's worker about. One frame at the
// fixed step (0.02 s) is one physics step with every animal's frame hooks. The animals are
// put back in a ring 16 units round the player every 30 steps, untimed, so they never reach
// the player and stop to bite: every measured step is a chase. Against it: the same scene
// with every animal asleep (its behaviour and its agent switched off).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "creatures/Object_Movement_Basic.h"
#include "creatures/Rendom_NevMesh.h"
#include "creatures/SimpleEnemy.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/GameHost.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "survival/GameController_sur.h"
#include "survival/Timer.h"

using namespace engine;

namespace {
constexpr int kReplaceEvery = 30;
constexpr float kRing = 16;

struct Hunt {
    PreferenceStore prefs;
    ContentLibrary lib{GameHost::defaultContentDir()};
    Runtime rt;
    std::vector<GameObject*> animals;
    GameObject* player = nullptr;
    Vector3 centre{47, 0, 12};  // the lion grounds

    explicit Hunt(bool awake) {
        PreferenceStore::setCurrent(&prefs);
        ContentLibrary::setCurrent(&lib);
        PlayerPrefs::setInt("Level_survival", 7);
        PlayerPrefs::setInt("tutorial", 1);
        rt.clock().fixedFrameTime = 0.02;
        std::string error;
        auto scene = lib.loadScene("GamePlay_Surv", error);
        if (!scene) {
            std::fprintf(stderr, "GamePlay_Surv: %s\n", error.c_str());
            return;
        }
        rt.setScene(std::move(scene));
        rt.frame();
        auto* controller = rt.scene().findObjectOfType<GameController_sur>(true);
        controller->gameObject()->setActive(true);
        rt.frame();
        controller->ObjectiveDialogueOk_Button_Click();
        // The mission's countdown would end the run long before the measurement does.
        if (auto* timer = rt.scene().findObjectOfType<Timer>(true)) timer->setEnabled(false);
        player = rt.scene().findByPath("Player");
        for (const char* path : {"LevelsManager/Animals/Lion_1", "LevelsManager/Animals/Lion_2",
                                 "LevelsManager/Animals/BEAR_1", "LevelsManager/Animals/BEAR_2",
                                 "LevelsManager/Animals/Wolf_1", "LevelsManager/Animals/Wolf_2",
                                 "LevelsManager/Animals/Gazelle_1", "LevelsManager/Animals/Gazelle_2"}) {
            GameObject* a = rt.scene().findByPath(path);
            a->setActive(true);
            animals.push_back(a);
        }
        player->transform()->setPosition(centre);
        rt.frame();
        for (GameObject* a : animals) {
            if (auto* hunter = a->getComponent<Rendom_NevMesh>()) hunter->movement = true;
            if (!awake)
                for (const auto& c : a->components())
                    if (dynamic_cast<Rendom_NevMesh*>(c.get()) || dynamic_cast<SimpleEnemy*>(c.get()) ||
                        dynamic_cast<NavAgent*>(c.get()))
                        c->setEnabled(false);
        }
        ring();
        rt.frames(5);
    }
    ~Hunt() {
        ContentLibrary::setCurrent(nullptr);
        PreferenceStore::setCurrent(nullptr);
    }
    void ring() {
        for (size_t i = 0; i < animals.size(); ++i) {
            float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(animals.size());
            animals[i]->transform()->setPosition(centre + Vector3{kRing * std::sin(a), 0, kRing * std::cos(a)});
        }
    }
    int chasing() const {
        int n = 0;
        for (GameObject* a : animals)
            if (auto* hunter = a->getComponent<Rendom_NevMesh>(); hunter && hunter->enabled())
                n += !hunter->current_status && !hunter->attack_Status;
        return n;
    }
};

void BM_HuntingStep(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    Hunt h(awake);
    int steps = 0, chasing = 0, samples = 0;
    for (auto _ : state) {
        h.rt.frame();
        if (++steps % kReplaceEvery == 0) {
            state.PauseTiming();
            chasing += h.chasing();
            ++samples;
            h.ring();
            h.rt.frame();
            state.ResumeTiming();
        }
    }
    state.counters["chasing"] = samples ? static_cast<double>(chasing) / samples : 0;
}
}  // namespace

BENCHMARK(BM_HuntingStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2);
