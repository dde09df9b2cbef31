// NavMeshSurface: scene data saying how the scene's navigation mesh is built (the agent it is
// cut for and the voxel size). One per scene at most; without one the defaults hold.
#pragma once

#include "engine/nav/NavBuildSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshSurface final : public Component {
public:
    float agentRadius = NavBuildSettings{}.agentRadius;
    float agentHeight = NavBuildSettings{}.agentHeight;
    float maxSlope = NavBuildSettings{}.maxSlope;
    float stepHeight = NavBuildSettings{}.stepHeight;
    float cellSize = NavBuildSettings{}.cellSize;
    float cellHeight = NavBuildSettings{}.cellHeight;
    int32_t tileSize = NavBuildSettings{}.tileSize;

    [[nodiscard]] NavBuildSettings settings() const;
};

}  // namespace engine
