/*
 * Counts frame time up to a drawn wait, plays one call and draws the next wait between minTime and
 * maxTime. The timed calls and PlaySound share playCall, which picks the clip and puts it on the
 * animal's audio source.
 */
#include "creatures/AnimalSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void AnimalSounds::update() {
    timer += engine::Time::deltaTime();
    if (timer >= timeBetweenSounds) {
        playCall();
        timer = 0;
        timeBetweenSounds = engine::Random::range(minTime, maxTime);
    }
}

void AnimalSounds::PlaySound() { playCall(); }

void AnimalSounds::playCall() {
    // The calls are clips 1 and 2 at equal odds; clip 0 is never a call.
    std::vector<std::shared_ptr<engine::AudioClip>> calls;
    // Empty slots are skipped, so calls holds zero, one or two clips. With two entries in sounds
    // only index 1 is tried.
    for (size_t i = 1; i <= 2 && i < sounds.size(); ++i)
        if (sounds[i]) calls.push_back(sounds[i]);
    if (calls.empty()) return;
    auto* source = getComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::error(displayName() + ": no AudioSource to call through");
        return;
    }
    // The upper bound of the integer range is exclusive, so the draw gives 0 or 1, both valid when
    // two clips were found.
    size_t pick = calls.size() == 1 ? 0 : static_cast<size_t>(engine::Random::range(0, 2));
    source->clip = calls[pick];
    source->play();
}

REGISTER_CLASS(AnimalSounds, engine::Component) {
    field("sounds", &AnimalSounds::sounds);
    field("minTime", &AnimalSounds::minTime);
    field("maxTime", &AnimalSounds::maxTime);
    field("timeBetweenSounds", &AnimalSounds::timeBetweenSounds);
    field("timer", &AnimalSounds::timer);
    op("PlaySound", &AnimalSounds::PlaySound);
}
