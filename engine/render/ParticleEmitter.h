// One emitter's live particles, simulated for drawing. The particles sit in an array sized
// once from the emitter's rate and lifetime; a particle that dies is replaced by the last live
// one, so the live ones are always the array's front. Emission carries the fraction of a
// particle a frame leaves over into the next. Each emitter draws from its own random stream,
// seeded by its owner: nothing here touches the game's random sequence.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Matrix4x4.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleEmitter {
public:
    static constexpr size_t kMaxParticles = 1024;
    static constexpr float kWakeSpeed = 8;  // metres a second
    static constexpr float kJump = 5;       // a move this long in one step is a jump, not a wake
    static constexpr size_t kMaxBurst = 64;  // room an emitter that bursts keeps beside its rate's

    explicit ParticleEmitter(uint64_t seed);

    // Ages and moves the live particles by `dt` seconds, then emits what the rate asks for and
    // the bursts asked for since the last step, from where `emitterToWorld` puts the emitter.
    void step(const ParticleParams& params, const Matrix4x4& emitterToWorld, float dt);

    [[nodiscard]] std::span<const Particle> live() const { return {particles_.data(), alive_}; }
    [[nodiscard]] size_t capacity() const { return particles_.size(); }
    // The array size for these values: every particle the rate makes over one lifetime (a
    // wake's as if it moved at kWakeSpeed).
    [[nodiscard]] static size_t capacityFor(const ParticleParams& params);

private:
    float next01();  // uniform in [0, 1)
    void emit(const ParticleParams& params, const Matrix4x4& emitterToWorld, float age);

    std::vector<Particle> particles_;
    size_t alive_ = 0;
    float carry_ = 0;  // particles owed, below one
    Vector3 lastOrigin_;
    bool placed_ = false;
    uint32_t emitted_ = 0;  // the bursts' particles seen so far
    uint64_t state_;
};

}  // namespace engine
