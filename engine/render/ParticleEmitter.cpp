#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleEmitter::ParticleEmitter(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

size_t ParticleEmitter::capacityFor(const ParticleParams& p) {
    if (!(p.startLifetime > 0)) return 0;
    const size_t burst = p.emitted > 0 ? kMaxBurst : 0;
    const double rate = std::max(0.0f, p.emissionRate) + std::max(0.0f, p.emissionPerMetre) * kWakeSpeed;
    if (!(rate > 0)) return burst;
    double n = std::ceil(rate * p.startLifetime) + 1;
    return std::min<size_t>(static_cast<size_t>(std::min<double>(n, kMaxParticles)) + burst, kMaxParticles);
}

float ParticleEmitter::next01() {
    // splitmix64: small, fast, and a stream of its own per emitter.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEmitter::emit(const ParticleParams& p, const Matrix4x4& m, float age) {
    if (alive_ == particles_.size()) return;
    Particle& q = particles_[alive_++];
    // A direction within the cone about the up axis, uniform over its cap.
    float cosMax = std::cos(std::clamp(p.coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    float cosTheta = 1 - next01() * (1 - cosMax);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = 2 * kPi * next01();
    Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    float r = p.radius * std::sqrt(next01()), a = 2 * kPi * next01();
    Vector3 start{r * std::cos(a), 0, r * std::sin(a)};
    Vector3 dir = m.multiplyVector(local);
    if (dir.sqrMagnitude() > 1e-12f) dir = dir.normalized();
    q.position = m.multiplyPoint3x4(start);
    q.velocity = dir * (p.startSpeed * (0.75f + 0.5f * next01()));
    q.lifetime = std::max(1e-3f, p.startLifetime * (1 - std::clamp(p.lifetimeSpread, 0.0f, 1.0f) * next01()));
    q.age = age;
    q.position = q.position + q.velocity * age;
}

void ParticleEmitter::step(const ParticleParams& p, const Matrix4x4& m, float dt) {
    if (!(dt > 0)) return;
    const size_t capacity = capacityFor(p);
    if (capacity != particles_.size()) {
        particles_.resize(capacity);
        alive_ = std::min(alive_, capacity);
    }
    const float keep = std::max(0.0f, 1 - p.drag * dt);
    for (size_t i = 0; i < alive_;) {
        Particle& q = particles_[i];
        q.age += dt;
        if (q.age >= q.lifetime) {
            q = particles_[--alive_];  // the last live one takes its place
            continue;
        }
        q.velocity = q.velocity * keep;
        q.velocity.y -= p.gravity * dt;
        q.position = q.position + q.velocity * dt;
        ++i;
    }
    Vector3 origin = m.multiplyPoint3x4(Vector3::zero());
    // An emitter first seen now (a scene loaded, an object shown again) bursts only from here on.
    if (!placed_) emitted_ = p.emitted;
    float moved = placed_ ? (origin - lastOrigin_).magnitude() : 0.0f;
    if (moved > kJump) moved = 0;
    lastOrigin_ = origin;
    placed_ = true;
    // A burst is born at once, at the emitter (as many as there is room for).
    const uint32_t burst = p.emitted - std::min(emitted_, p.emitted);
    emitted_ = p.emitted;
    for (uint32_t k = 0; k < std::min<uint32_t>(burst, kMaxBurst) && alive_ < capacity; ++k) emit(p, m, 0);
    const float rate = std::max(0.0f, p.emissionRate) + std::max(0.0f, p.emissionPerMetre) * moved / dt;
    if (!(rate > 0) || capacity == 0) {
        carry_ = 0;
        return;
    }
    float owed = carry_ + rate * dt;
    int whole = static_cast<int>(std::floor(owed));
    carry_ = owed - static_cast<float>(whole);
    // Spread over the frame: the first born earliest, so a fast emitter makes a line, not a clump.
    for (int k = 0; k < whole; ++k) emit(p, m, dt * (static_cast<float>(whole - k) - carry_) / std::max(owed, 1e-6f));
}

}  // namespace engine
