/*
 * Registers ParticleSystem for reflection and binds its five emitter settings to names; each
 * string must stay paired with its own member.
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
}

}  // namespace engine
