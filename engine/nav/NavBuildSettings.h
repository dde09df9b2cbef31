// How a navigation mesh is built: the agent it is cut for and the voxel resolution. Scenes
// set these through a NavMeshSurface; otherwise the defaults hold.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;   // walkable area keeps this far from walls and obstacles
    float agentHeight = 2.0f;   // clearance needed under overhangs
    float maxSlope = 45.0f;     // degrees; steeper ground is not walkable
    float stepHeight = 0.4f;    // ledges up to this high are stepped over
    float cellSize = 0.3f;      // horizontal voxel size
    float cellHeight = 0.1f;    // vertical voxel size; the mesh lies up to this much above the ground
    int tileSize = 128;         // voxels along a tile's side

    // Empty when usable, else what is wrong ("cellSize must be above 0").
    [[nodiscard]] std::string validate() const;
    [[nodiscard]] uint64_t hash() const;
};

}  // namespace engine
