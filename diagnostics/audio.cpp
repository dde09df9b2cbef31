/*
 * Plays two timed effects as coroutines: Hummer() starts a short blow and Grinding() a longer run
 * of the stone. Both share one audio source, which they only claim when it is silent, and one
 * particle system, whose emission rate they raise and later set back to zero.
 */
#include "diagnostics/audio.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr float kSparksRate = 40;
}  // namespace

void audio::start() {
    // Puts the stone and the sparks in the state that both sequences return to.
    playStone("NoGrinding");
    setSparks(0);
}

void audio::Hummer() { startSequence(hammerBlow()); }

// A blow while the grinding sound still plays only flashes the sparks.
engine::Sequence audio::hammerBlow() {
    auto* source = getComponent<engine::AudioSource>();
    if (source && !source->isPlaying() && !clips.empty()) {
        // The source is shared with grinding(), which sets loop to true, so each blow has to clear
        // it.
        source->loop = false;
        source->clip = clips[static_cast<size_t>(engine::Random::range(0, static_cast<int>(clips.size())))];
        source->play();
    }
    setSparks(kSparksRate);
    co_await engine::wait(0.2f);
    setSparks(0);
}

void audio::Grinding() { startSequence(grinding()); }

// Sparks last 1.2 s, while the stone and its sound run on for another 2.1 s, 3.3 s in all.
engine::Sequence audio::grinding() {
    auto* source = getComponent<engine::AudioSource>();
    if (source && !source->isPlaying()) {
        source->loop = true;
        source->clip = grindingSound;
        source->play();
    }
    playStone("grindingIdle");
    setSparks(kSparksRate);
    co_await engine::wait(1.2f);
    setSparks(0);
    co_await engine::wait(2.1f);
    playStone("NoGrinding");
    // The grinding clip loops, so it would not end by itself.
    if (source) source->stop();
}

void audio::playStone(const char* clip) {
    auto* player = GrindingStone ? GrindingStone->getComponent<engine::ClipPlayer>() : nullptr;
    if (player) player->play(clip);
    else engine::Log::error(displayName() + ": GrindingStone carries no ClipPlayer");
}

// A rate of 0 stops new sparks from being emitted; the particle system is optional.
void audio::setSparks(float rate) {
    if (spakles) spakles->emissionRate = rate;
}

REGISTER_CLASS(audio, engine::Component) {
    field("GrindingStone", &audio::GrindingStone);
    field("spakles", &audio::spakles);
    field("clips", &audio::clips);
    field("grindingSound", &audio::grindingSound);
    op("Hummer", &audio::Hummer);
    op("Grinding", &audio::Grinding);
}
