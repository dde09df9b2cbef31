// The window's sound through OpenAL Soft's loopback device (the mix OpenAL's device thread
// does, run here on the benchmark's thread, so it can be timed without a sound card):
// BM_AudioMixSecond mixes one second of stereo at 44.1 kHz in 1024-frame blocks, as a device
// asks for it, with N 3D sources of the game's clips playing around the listener (0: the
// baseline, nothing playing). BM_AudioPresentFrame is the game thread's part of a frame:
// collecting the frame's audio from the scene and placing every source.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/window/OpenAlAudio.h"

using namespace engine;

namespace {
const char* const kClips[] = {"lion_roar", "ambience_forest", "raft_wake", "horse_hooves", "menu_music", "dog_bark"};

struct Scene {
    Runtime rt;
    OpenAlAudio* audio = nullptr;
    bool open(int sources, std::string& error) {
        auto backend = std::make_unique<OpenAlAudio>();
        if (!backend->openLoopback(44100, error)) return false;
        audio = backend.get();
        AudioLog::setBackend(std::move(backend));
        GameObject* cam = rt.scene().createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<Camera>();
        for (int i = 0; i < sources; ++i) {
            const float a = 2.399963f * static_cast<float>(i), d = 5.0f + static_cast<float>(i);
            GameObject* go = rt.scene().createObject("source");
            go->transform()->setPosition({d * std::cos(a), 0, d * std::sin(a)});
            auto* s = go->addComponent<AudioSource>();
            s->clip = std::make_shared<AudioClip>();
            s->clip->name = kClips[static_cast<size_t>(i) % std::size(kClips)];
            s->clip->length = 2;
            s->loop = true;
            s->spatialBlend = 1;
            s->maxDistance = 60;
            s->play();
        }
        rt.frames(1);
        audio->present(AudioWorld::collect(rt), 1.0f / 60);
        return true;
    }
    ~Scene() { AudioLog::setBackend(nullptr); }
};

void BM_AudioMixSecond(benchmark::State& state) {
    Scene scene;
    std::string error;
    if (!scene.open(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(("no loopback device: " + error).c_str());
        return;
    }
    for (auto _ : state)
        for (int block = 0; block < 44100 / 1024 + 1; ++block) benchmark::DoNotOptimize(scene.audio->render(1024));
    state.counters["voices"] = scene.audio->playingVoices();
}
BENCHMARK(BM_AudioMixSecond)->Arg(0)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_AudioPresentFrame(benchmark::State& state) {
    Scene scene;
    std::string error;
    if (!scene.open(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(("no loopback device: " + error).c_str());
        return;
    }
    for (auto _ : state) scene.audio->present(AudioWorld::collect(scene.rt), 1.0f / 60);
}
BENCHMARK(BM_AudioPresentFrame)->Arg(0)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
