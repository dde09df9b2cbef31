/*
 * Chooses ambience weights from a position on the terrain and eases the heard mix towards them.
 * Ambience::at keeps no state; AmbienceFader holds the current mix and moves it a limited step per
 * call.
 */
#include "engine/audio/Ambience.h"

#include <algorithm>
#include <cmath>

#include "engine/terrain/TerrainData.h"

namespace engine {

namespace {
float ramp(float v, float from, float to) { return std::clamp((v - from) / (to - from), 0.0f, 1.0f); }

float towards(float now, float target, float step) {
    // A NaN target would otherwise get into the stored weight and stay there.
    if (!std::isfinite(target)) return now;
    return now < target ? std::min(target, now + step) : std::max(target, now - step);
}
}  // namespace

AmbienceMix Ambience::at(const AmbienceWhere& w) {
    AmbienceMix mix;
    if (!w.terrain) return mix;
    mix.island = true;
    const Vector3 size = w.terrain->terrainSize();
    const float lx = w.survivor.x - w.terrainCorner.x, lz = w.survivor.z - w.terrainCorner.z;
    if (!std::isfinite(lx) || !std::isfinite(lz)) return mix;
    const bool inside = lx >= 0 && lz >= 0 && lx <= size.x && lz <= size.z;
    if (!inside) {
        // Off the map: the underground on dry feet, else open sea.
        if (w.survivor.y > w.seaLevel) mix.cave = 1;
        else mix.surf = 1;
    } else {
        const float ground = w.terrainCorner.y + w.terrain->interpolatedHeight(lx, lz) - w.seaLevel;
        // Full up to 1.5 m above the sea and gone at 6 m, where wind begins: ground at 3.75 m
        // gives 0.5.
        mix.surf = 1.0f - ramp(ground, 1.5f, 6.0f);
        mix.wind = ramp(ground, 6.0f, 14.0f);
        int near = 0;
        const float r2 = kForestRadius * kForestRadius;
        for (const auto& tree : w.terrain->treeInstances) {
            // Tree positions are fractions of the terrain's size, so they are scaled to metres
            // first. Counting stops at kForestFull, which keeps the weight at or below 1.
            const float dx = tree.position.x * size.x - lx, dz = tree.position.z * size.z - lz;
            if (dx * dx + dz * dz <= r2 && ++near >= kForestFull) break;
        }
        mix.forest = static_cast<float>(near) / kForestFull;
    }
    // The cave bed rules this out, even with the listener below sea level.
    if (std::isfinite(w.listener.y) && w.listener.y < w.seaLevel && !mix.cave) mix.underWater = 1;
    return mix;
}

const AmbienceMix& AmbienceFader::step(const AmbienceMix& target, float seconds) {
    if (target.island != now_.island) {
        // A new scene starts from its own silence, not from the last one's beds.
        now_ = AmbienceMix{};
        now_.island = target.island;
    }
    // The share of a full fade this step covers: 0.5 s of a 2 s fade moves a bed by 0.25. Under
    // water moves four times as fast, so it completes in 0.5 s.
    const float s = std::isfinite(seconds) && seconds > 0 ? std::min(seconds / fade_, 1.0f) : 0.0f;
    now_.surf = towards(now_.surf, target.surf, s);
    now_.wind = towards(now_.wind, target.wind, s);
    now_.forest = towards(now_.forest, target.forest, s);
    now_.cave = towards(now_.cave, target.cave, s);
    now_.underWater = towards(now_.underWater, target.underWater, s * 4);
    return now_;
}

}  // namespace engine
