// Builds a navigation mesh from triangles with Recast, tile by tile: the island is cut into
// square tiles that are voxelised, eroded by the agent radius and turned into polygons
// independently (on a few worker threads), then joined into one Detour mesh in tile order,
// so the result does not depend on the thread count.
#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshBuilder {
public:
    // The mesh, or null with `error` saying why (bad settings, no walkable ground...).
    static std::shared_ptr<NavMesh> build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& error);
};

}  // namespace engine
