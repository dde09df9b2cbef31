/*
 * Exposes the emitter to reflection by name: its tuning values as fields, bursts as an operation,
 * and the running burst total as a value that can only be read.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_CLASS_AS(ParticleSystem, Component, "ParticleSystem") {
    field("emissionRate", &ParticleSystem::emissionRate);
    field("startLifetime", &ParticleSystem::startLifetime);
    field("startSpeed", &ParticleSystem::startSpeed);
    field("startSize", &ParticleSystem::startSize);
    field("startColor", &ParticleSystem::startColor);
    field("endSize", &ParticleSystem::endSize);
    field("endAlpha", &ParticleSystem::endAlpha);
    field("gravity", &ParticleSystem::gravity);
    field("drag", &ParticleSystem::drag);
    field("coneAngle", &ParticleSystem::coneAngle);
    field("radius", &ParticleSystem::radius);
    field("lifetimeSpread", &ParticleSystem::lifetimeSpread);
    field("emissionPerMetre", &ParticleSystem::emissionPerMetre);
    field("additive", &ParticleSystem::additive);
    // Adds to a total and ignores counts of zero or less: Emit(5) then Emit(-2) leaves 5.
    op("Emit", &ParticleSystem::Emit);
    // Goes through the getter because the counter is private and grows only through Emit.
    readOnly("emitted", [](const ParticleSystem& p) { return static_cast<int32_t>(p.emitted()); });
}

}  // namespace engine
