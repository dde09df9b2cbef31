// A particle emitter: sparks, smoke, splashes. Game code sets how many particles a second it
// emits, or asks for a burst at once (Emit: a hit, a splash); the window backend simulates and
// draws them in game time, the headless runs only keep the numbers. Particles leave along the object's up axis, within a cone, from a disc about
// its position, and live in the world (a moving emitter leaves a trail).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The values a drawn emitter reads, copied out of the component each frame.
struct ParticleParams {
    float emissionRate = 10;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.1f;
    Color startColor = Color::white();
    float endSize = 1;       // the size at the end of life, times the start size
    float endAlpha = 0;      // the colour's alpha at the end of life, times the start alpha
    float gravity = 0;       // metres per second squared, downwards (negative: rises)
    float drag = 0;          // the share of speed lost per second
    float coneAngle = 25;    // degrees either side of the up axis
    float radius = 0;        // of the disc particles start from
    float lifetimeSpread = 0.3f;  // each lifetime is shortened by up to this share
    float emissionPerMetre = 0;   // more particles for each metre the emitter moves (a wake)
    bool additive = false;   // light added (fire, sparks) instead of blended over (smoke, spray)
    uint32_t emitted = 0;    // particles asked for at once by Emit so far (a hit, a splash)
};

class ParticleSystem : public Component {
public:
    float emissionRate = 10;  // particles per second; 0 stops emitting
    float startLifetime = 1;  // seconds a particle lives
    float startSpeed = 2;
    float startSize = 0.1f;
    Color startColor = Color::white();
    float endSize = 1;
    float endAlpha = 0;
    float gravity = 0;
    float drag = 0;
    float coneAngle = 25;
    float radius = 0;
    float lifetimeSpread = 0.3f;
    float emissionPerMetre = 0;
    bool additive = false;

    // Asks for `count` particles at once, on top of the rate (at most kMaxBurst are drawn).
    void Emit(int count) {
        if (count > 0) emitted_ += static_cast<uint32_t>(count);
    }
    [[nodiscard]] uint32_t emitted() const { return emitted_; }

    [[nodiscard]] ParticleParams params() const {
        return {emissionRate, startLifetime, startSpeed,     startSize,        startColor, endSize, endAlpha,
                gravity,      drag,          coneAngle,      radius,           lifetimeSpread,
                emissionPerMetre, additive, emitted_};
    }

private:
    uint32_t emitted_ = 0;
};

}  // namespace engine
