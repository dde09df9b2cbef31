// Walks the cells of a regular grid in the x-z plane in the order a ray crosses them, so
// ray casts against height fields and tree grids look only at cells on the ray's path.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

// Visits cells (ix, iz) of a `cellsX` x `cellsZ` grid of `cellX` x `cellZ` cells starting at
// the local origin, crossed by origin + t * dir for t in [tStart, tEnd], nearest first.
// visit(ix, iz, tEnter, tExit) returns false to stop.
template <class Visit>
void walkGrid(Vector3 origin, Vector3 dir, float tStart, float tEnd, float cellX, float cellZ, int32_t cellsX,
              int32_t cellsZ, Visit&& visit) {
    if (cellsX <= 0 || cellsZ <= 0 || !(tEnd >= tStart)) return;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float x = origin.x + dir.x * tStart, z = origin.z + dir.z * tStart;
    auto cellOf = [](float p, float size, int32_t count) {
        float c = std::floor(p / size);
        if (!(c >= 0.0f)) return int32_t{0};
        return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int32_t>(c);
    };
    int32_t ix = cellOf(x, cellX, cellsX), iz = cellOf(z, cellZ, cellsZ);
    int32_t stepX = dir.x > 0 ? 1 : (dir.x < 0 ? -1 : 0);
    int32_t stepZ = dir.z > 0 ? 1 : (dir.z < 0 ? -1 : 0);
    float tMaxX = stepX == 0 ? kInf : (static_cast<float>(ix + (stepX > 0 ? 1 : 0)) * cellX - origin.x) / dir.x;
    float tMaxZ = stepZ == 0 ? kInf : (static_cast<float>(iz + (stepZ > 0 ? 1 : 0)) * cellZ - origin.z) / dir.z;
    float tDeltaX = stepX == 0 ? kInf : cellX / std::fabs(dir.x);
    float tDeltaZ = stepZ == 0 ? kInf : cellZ / std::fabs(dir.z);
    float t = tStart;
    // Bounded: a ray crosses at most one cell per step along each axis.
    for (int64_t guard = int64_t{cellsX} + cellsZ + 2; guard > 0; --guard) {
        float next = std::fmin(std::fmin(tMaxX, tMaxZ), tEnd);
        if (!visit(ix, iz, t, next) || next >= tEnd) return;
        if (tMaxX < tMaxZ) {
            ix += stepX;
            t = tMaxX;
            tMaxX += tDeltaX;
        } else {
            iz += stepZ;
            t = tMaxZ;
            tMaxZ += tDeltaZ;
        }
        if (ix < 0 || iz < 0 || ix >= cellsX || iz >= cellsZ) return;
    }
}

}  // namespace engine
