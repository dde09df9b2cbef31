// Writes the terrain asset the survival scene loads (content/assets/island.json) from a checked
// layout: the height field, then the trees, fixed ones first so their indices never move and
// the rest scattered by a seeded generator of our own. The same layout always gives the same
// text, so the asset can be regenerated and diffed.
#pragma once

#include <string>

#include "tools/islandgen/IslandLayout.h"

namespace islandgen {

struct IslandAsset {
    std::string text;
    int trees = 0;  // written; trees in a camera's view are placed but left out
};

[[nodiscard]] IslandAsset writeIslandAsset(const IslandLayout& layout);

}  // namespace islandgen
