/*
 * Opens a chest as soon as it starts and scatters its loot around it once. The empty flag guards
 * the loot: a chest whose flag is already set plays its animation but spawns nothing.
 */
#include "player/Chest.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr const char* kIdle = "chestIdle";
constexpr const char* kOpen = "chestOpen";
constexpr const char* kClose = "chestClose";
constexpr int kMostLoot = 10;  // exclusive
constexpr float kScatter = 4.0f;
}  // namespace

void Chest::start() {
    if (auto* clips = getComponent<engine::ClipPlayer>()) {
        clips->play(kIdle);
        // ClampForever holds the last frame, so the lid stays where the clip leaves it; the mode
        // is set before kOpen begins to fade in.
        clips->setWrapMode(kClose, engine::WrapMode::ClampForever);
        clips->setWrapMode(kOpen, engine::WrapMode::ClampForever);
        clips->crossFade(kOpen);
    } else {
        engine::Log::error(displayName() + ": a chest needs a ClipPlayer with chestIdle, chestOpen and chestClose");
    }
    if (!empty) {
        spawnLoot();
        empty = true;
    }
}

void Chest::spawnLoot() {
    // The upper bound is exclusive, so this draws 1 to 9 pieces.
    goldCount = engine::Random::range(1, kMostLoot);
    if (!loot) {
        engine::Log::error(displayName() + ": loot is not set");
        return;
    }
    const engine::Vector3 at = transform()->position();
    for (int32_t i = 0; i < goldCount; ++i) {
        engine::Vector3 p = at + engine::Random::insideUnitSphere() * kScatter;
        // Keeps loot level with the chest: for a chest at height 2, a scaled offset of (2, -1.2,
        // 0.4) moves the piece sideways only, and its height goes back to 2.
        p.y = at.y;
        engine::instantiate(loot, p, engine::Quaternion::identity());
    }
}

REGISTER_CLASS(Chest, engine::Component) {
    field("loot", &Chest::loot);
    field("goldCount", &Chest::goldCount);
    field("empty", &Chest::empty);
}
