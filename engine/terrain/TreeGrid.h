// TreeGrid: the colliding trunks of a terrain's trees (upright capsules) bucketed in a
// uniform grid over the terrain, so ray casts and shape tests look only at nearby trees.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/RayTests.h"

namespace engine {

class TerrainData;

class TreeGrid {
public:
    struct Trunk {
        Vector3 bottom, top;  // the capsule's core segment
        float radius = 0.0f;
        int32_t tree = 0;  // index in the terrain's tree instances
    };

    // `origin` is the terrain's world position.
    void build(const TerrainData& data, Vector3 origin);
    [[nodiscard]] const std::vector<Trunk>& trunks() const { return trunks_; }
    // Highest point of any trunk (world y), or -infinity without trunks.
    [[nodiscard]] float top() const { return top_; }

    // Calls fn(trunk) once for every trunk whose bounds overlap `box` (world space).
    template <class F>
    void forEachIn(const Aabb& box, F&& fn) const {
        if (trunks_.empty()) return;
        nextVisit();
        int32_t x0, z0, x1, z1;
        cellRange(box, x0, z0, x1, z1);
        for (int32_t z = z0; z <= z1; ++z)
            for (int32_t x = x0; x <= x1; ++x) {
                size_t c = static_cast<size_t>(z) * static_cast<size_t>(cellsX_) + static_cast<size_t>(x);
                for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                    uint32_t t = items_[k];
                    if (marks_[t] == visit_) continue;
                    marks_[t] = visit_;
                    if (bounds_[t].overlaps(box)) fn(trunks_[t]);
                }
            }
    }
    // Nearest trunk hit by a unit ray within maxDistance (world space).
    bool raycast(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const;

private:
    void cellRange(const Aabb& box, int32_t& x0, int32_t& z0, int32_t& x1, int32_t& z1) const;
    // A fresh mark for "seen in this query" (trunks sit in every cell they overlap).
    void nextVisit() const {
        if (++visit_ == 0) {
            std::fill(marks_.begin(), marks_.end(), 0u);
            visit_ = 1;
        }
    }

    std::vector<Trunk> trunks_;
    std::vector<Aabb> bounds_;
    std::vector<uint32_t> cellStart_;  // per cell, into items_; one extra at the end
    std::vector<uint32_t> items_;
    mutable std::vector<uint32_t> marks_;
    mutable uint32_t visit_ = 0;
    Vector3 origin_;
    float cellSize_ = 1.0f;
    int32_t cellsX_ = 0, cellsZ_ = 0;
    float top_ = 0.0f;
};

}  // namespace engine
