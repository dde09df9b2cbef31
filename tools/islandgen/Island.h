// The island's ground as a function of position, from a checked layout: a coastline, beach,
// hills, crater lakes and flattened clearings, and where a tree may stand.
#pragma once

#include "tools/islandgen/IslandLayout.h"

namespace islandgen {

class Island {
public:
    explicit Island(const IslandLayout& layout) : l_(layout) {}

    // How far inland a point lies from the waterline (negative out at sea).
    [[nodiscard]] float coastDistance(float x, float z) const;
    // 1 inside a clearing, blending to 0 eight metres past its edge.
    [[nodiscard]] float clearingWeight(float x, float z) const;
    // World height in metres.
    [[nodiscard]] float height(float x, float z) const;
    [[nodiscard]] bool treeAllowed(float x, float z) const;
    // A camera's place: a tree standing there would fill its picture with leaves.
    [[nodiscard]] bool inView(float x, float z) const;

private:
    const IslandLayout& l_;
};

}  // namespace islandgen
