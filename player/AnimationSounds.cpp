/*
 * Plays audio_ once per SwimSound call, looking up the main camera and its AudioSource afresh each
 * time, so a change of camera needs no rewiring.
 */
#include "player/AnimationSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void AnimationSounds::SwimSound() {
    // An unset clip returns silently; only a missing camera or source is logged.
    if (!audio_) return;
    engine::Camera* cam = engine::Camera::main();
    auto* source = cam ? cam->getComponent<engine::AudioSource>() : nullptr;
    if (source) source->playOneShot(audio_);
    else engine::Log::error(displayName() + ": the main camera carries no AudioSource for the swim stroke");
}

REGISTER_CLASS(AnimationSounds, engine::Component) {
    field("audio_", &AnimationSounds::audio_);
    op("SwimSound", &AnimationSounds::SwimSound);
}
