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
    // How far from the origin geometry may lie: beyond it a float no longer places a voxel
    // to a tenth of cellHeight.
    static constexpr float kMaxCoordinate = 100000;
    // Tiles one mesh holds: a polygon reference leaves 12 bits for the tile.
    static constexpr int kMaxTiles = 1 << 12;

    // Empty when a mesh can be built over the box from `lo` to `hi` with these settings, else
    // why not ("spans 2000000 x 2000000 units, ..."): a corner not finite or beyond
    // kMaxCoordinate, too tall for cellHeight, or more than kMaxTiles tiles.
    [[nodiscard]] static std::string checkExtent(Vector3 lo, Vector3 hi, const NavBuildSettings& settings);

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
