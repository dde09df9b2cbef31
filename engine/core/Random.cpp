/*
 * Draws every number from one shared 64-bit state, so the order of calls across the program
 * decides the results and an extra draw shifts all later ones.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t g_state = 0x853c49e6748fea9bull;
}

void Random::seed(uint64_t s) { g_state = s * 6364136223846793005ull + 1442695040888963407ull; }

uint32_t Random::next() {
    // PCG32
    uint64_t old = g_state;
    g_state = old * 6364136223846793005ull + 1442695040888963407ull;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // rot is 0 to 31; the mask turns a left shift of 32 into 0, because shifting by the full width
    // is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::range(int lo, int hi) {
    // Also keeps the modulo from dividing by 0. For range(3, 6), a draw of 10 gives 3 + 10 % 3 =
    // 4.
    if (hi <= lo) return lo;
    auto span = static_cast<uint32_t>(hi - lo);
    return lo + static_cast<int>(next() % span);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Draws again within 0.01 of the centre, where the direction would rest on a very short
        // vector.
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
}

}  // namespace engine
