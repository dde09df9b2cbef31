/*
 * Scrolls the wave offset of the renderer's shared material with game time and keeps a splash
 * object on the surface below the player. The trigger callbacks raise and drop the splash flag
 * that update reads, and pass the same state to the player's locomotion as waterWalk. Objects
 * without the player tag are ignored on both ways.
 */
#include "player/WaterBasic.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "player/LocomotionPlayer.h"

namespace {
// Keeps the fraction, also for negative values: 1.5 gives 0.5 and -0.25 gives 0.75. The offset
// therefore stays small however long the game runs.
float wrap01(float v) { return v - std::floor(v); }
}  // namespace

void WaterBasic::update() {
    auto* renderer = getComponent<engine::Renderer>();
    engine::AssetRef<engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    if (!material) return;
    const engine::Vector4 waveSpeed = material->getVector("WaveSpeed");
    const float scale = material->getFloat("_WaveScale");
    const float t = engine::Time::time() / 20.0f;
    // At 60 seconds t is 3; a speed of 10 and a scale of 0.05 give 1.5, stored as 0.5 after the
    // wrap.
    engine::Vector4 offset = waveSpeed * (scale * t);
    for (int i = 0; i < 4; ++i) offset[i] = wrap01(offset[i]);
    material->setVector("_WaveOffset", offset);
    if (splash && splashParticle && player) {
        const engine::Vector3 p = player->transform()->position();
        // The height comes from WaterLevel, not from the player, so the splash stays on the
        // surface while the player moves up or down.
        splashParticle->transform()->setPosition({p.x, WaterLevel, p.z});
    }
}

void WaterBasic::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    if (splashParticle) splashParticle->transform()->setPosition(other.transform()->position());
    splash = true;
    if (playerScipt) playerScipt->waterWalk = true;
    else engine::Log::error(displayName() + ": playerScipt is not set");
}

void WaterBasic::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    splash = false;
    if (playerScipt) playerScipt->waterWalk = false;
}

REGISTER_CLASS(WaterBasic, engine::Component) {
    field("splashParticle", &WaterBasic::splashParticle);
    field("splash", &WaterBasic::splash);
    field("player", &WaterBasic::player);
    field("WaterLevel", &WaterBasic::WaterLevel);
    field("playerScipt", &WaterBasic::playerScipt);
}
