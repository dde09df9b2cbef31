// Builds a navigation mesh from triangles with Recast, tile by tile: the island is cut into
// square tiles that are voxelised, eroded by the agent radius and turned into polygons
// independently (on a few worker threads), then joined into one Detour mesh in tile order,
// so the result does not depend on the thread count. When a little of the geometry changes
// (a tree felled), only the tiles it touches need building again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Aabb.h"

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshBuilder {
public:
    // The mesh, or null with `error` saying why (bad settings, no walkable ground...).
    static std::shared_ptr<NavMesh> build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& error);
    // A new mesh like `base` in which the tiles touched by the `changed` world boxes are
    // built again from `geometry` (the whole scene's, as changed) and every other tile is
    // copied; when the geometry's bounds moved (the ground itself changed) every tile is
    // built anew. `base` itself stays as it is. Null with `error` saying why.
    static std::shared_ptr<NavMesh> rebuildTiles(const NavMesh& base, const NavGeometry& geometry,
                                                 const std::vector<Aabb>& changed, std::string& error);
};

}  // namespace engine
