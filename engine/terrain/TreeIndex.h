// TreeIndex: nearest-tree queries over a terrain's trees, through a uniform grid on the x-z
// plane of their world positions. The answer is always the one a scan of the list in order
// gives when it keeps the first tree with the smallest distance: candidates are measured
// exactly as the scan measures them, ties go to the earlier tree, and a cell is skipped only
// when nothing in it can come as near (with a margin for rounding).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TreeIndex {
public:
    // Trees whose position is not a finite number are left out: no distance to them can win.
    void build(std::vector<Vector3> worldPositions);
    [[nodiscard]] size_t size() const { return positions_.size(); }

    // The index of the nearest tree, or -1 when none lies nearer than the largest float.
    [[nodiscard]] int32_t nearest(Vector3 point) const;
    // The same answer by scanning every tree in order.
    [[nodiscard]] static int32_t nearestByScan(const std::vector<Vector3>& worldPositions, Vector3 point);

private:
    void visitCell(int64_t x, int64_t z, Vector3 point, float& best, int32_t& bestIndex) const;

    std::vector<Vector3> positions_;
    std::vector<uint32_t> cellStart_;  // per cell, into items_; one extra at the end
    std::vector<uint32_t> items_;      // tree indices, ascending within a cell
    double originX_ = 0, originZ_ = 0, cell_ = 1;
    int64_t cellsX_ = 0, cellsZ_ = 0;
    double extent_ = 0;  // the largest coordinate magnitude in the grid, for the rounding margin
};

}  // namespace engine
