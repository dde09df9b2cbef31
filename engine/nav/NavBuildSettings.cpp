/*
 * Checks build settings against fixed limits and condenses them into one 64-bit digest. Neither
 * routine changes the settings or calls the other, so a caller that needs usable values has to
 * validate them itself before hashing.
 */
#include "engine/nav/NavBuildSettings.h"

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {

// Stops at the first broken rule, so later problems show up only once earlier ones are cured.
std::string NavBuildSettings::validate() const {
    auto bad = [](const char* field, const char* rule, float found) {
        return std::string(field) + ": must be " + rule + " (found " + formatNumber(found) + ")";
    };
    auto finite = [](float v, float lo) { return std::isfinite(v) && v >= lo; };  // false for NaN too
    if (!finite(agentRadius, 0)) return bad("agentRadius", "0 or more", agentRadius);
    if (!finite(agentHeight, 0) || agentHeight == 0) return bad("agentHeight", "above 0", agentHeight);
    // Negating the whole range also refuses NaN, which fails both comparisons.
    if (!(maxSlope >= 0 && maxSlope < 90)) return bad("maxSlope", "from 0 to below 90", maxSlope);
    if (!finite(stepHeight, 0)) return bad("stepHeight", "0 or more", stepHeight);
    if (!finite(cellSize, 0.01f)) return bad("cellSize", "0.01 or more", cellSize);
    if (!finite(cellHeight, 0.01f)) return bad("cellHeight", "0.01 or more", cellHeight);
    // Relies on cellHeight having passed above. With cellHeight 0.1 the agent must be at least 0.3
    // high.
    if (agentHeight < 3 * cellHeight) return bad("agentHeight", "at least 3 times cellHeight", agentHeight);
    if (tileSize < 16 || tileSize > 1024) return bad("tileSize", "from 16 to 1024", static_cast<float>(tileSize));
    return {};
}

uint64_t NavBuildSettings::hash() const {
    const float values[] = {agentRadius, agentHeight, maxSlope, stepHeight, cellSize, cellHeight,
                            static_cast<float>(tileSize)};
    uint64_t h = 1469598103934665603ull;
    // Hashing raw bytes in the listed order means that reordering or adding fields changes the
    // digest.
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace engine
