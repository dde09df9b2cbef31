// The engine's random numbers: one seeded generator (--seed), so a run is reproducible.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    [[nodiscard]] static uint32_t next();
    // [0, 1]
    [[nodiscard]] static float value();
    // Floats: [lo, hi]; ints: [lo, hi) with hi excluded, as game code expects of ranges.
    [[nodiscard]] static float range(float lo, float hi);
    [[nodiscard]] static int range(int lo, int hi);
    [[nodiscard]] static Vector3 insideUnitSphere();
    [[nodiscard]] static Vector2 insideUnitCircle();
    [[nodiscard]] static Vector3 onUnitSphere();
};

}  // namespace engine
