/*
 * Derives the horse's speed from how far it moved since the last frame and switches the hoof loop
 * on and off by it, with a whinny laid over the start after a long enough rest.
 */
#include "creatures/HorseSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void HorseSounds::start() {
    last_ = transform()->position();
    // Counts as rested already, so the first set-off whinnies too.
    still_ = restSeconds;
}

void HorseSounds::update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 now = transform()->position();
    const engine::Vector3 step = now - last_;
    // Stored before the pause check, so movement during a pause is not taken for speed afterwards.
    last_ = now;
    if (dt <= 0) return;  // paused: the hooves hold where they are
    const float speed = engine::Vector3(step.x, 0, step.z).magnitude() / dt;
    auto* source = getComponent<engine::AudioSource>();
    if (!source || !hooves) return;
    if (!moving_ && speed >= trotSpeed) {
        moving_ = true;
        source->clip = hooves;
        source->loop = true;
        source->play();
        if (whinny && still_ >= restSeconds) source->playOneShot(whinny);
        still_ = 0;
    } else if (moving_ && speed < 0.5f * trotSpeed) {
        moving_ = false;
        source->stop();
    }
    if (!moving_) still_ += dt;
}

REGISTER_CLASS(HorseSounds, engine::Component) {
    field("hooves", &HorseSounds::hooves);
    field("whinny", &HorseSounds::whinny);
    field("trotSpeed", &HorseSounds::trotSpeed);
    field("restSeconds", &HorseSounds::restSeconds);
}
