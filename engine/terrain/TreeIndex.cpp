/*
 * Finds the nearest tree by searching square rings of grid cells outward from the query point.
 * build() sorts the finite positions into cells; nearest() hands each ring's cells to visitCell(),
 * which carries the best distance and index along, and stops once a whole ring is too far away.
 * Distances are measured in three dimensions while the grid is flat; this works because the x-z
 * distance is never larger than the full one.
 */
#include "engine/terrain/TreeIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr double kTreesPerCell = 2.0;
// Far beyond any rounding of float coordinates and distances, yet far below a cell.
constexpr double kRelativeMargin = 1e-5;
// Keeps cell numbers, and the ring sums made from them, well inside int64_t and exact as doubles.
constexpr double kFarthestCell = 1e15;

bool finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

int32_t TreeIndex::nearestByScan(const std::vector<Vector3>& worldPositions, Vector3 point) {
    float best = std::numeric_limits<float>::max();
    int32_t bestIndex = -1;
    for (size_t i = 0; i < worldPositions.size(); ++i) {
        float d = Vector3::distance(worldPositions[i], point);
        // Strict, so the first of equally near trees stays; NaN and infinite distances never pass.
        if (d < best) {
            best = d;
            bestIndex = static_cast<int32_t>(i);
        }
    }
    return bestIndex;
}

void TreeIndex::build(std::vector<Vector3> worldPositions) {
    positions_ = std::move(worldPositions);
    cellStart_.clear();
    items_.clear();
    cellsX_ = cellsZ_ = 0;
    double loX = INFINITY, hiX = -INFINITY, loZ = INFINITY, hiZ = -INFINITY;
    size_t placed = 0;
    for (const Vector3& p : positions_) {
        if (!finite(p)) continue;
        loX = std::min(loX, double{p.x});
        hiX = std::max(hiX, double{p.x});
        loZ = std::min(loZ, double{p.z});
        hiZ = std::max(hiZ, double{p.z});
        ++placed;
    }
    // Leaves items_ empty, which nearest() takes as no tree to find.
    if (placed == 0) return;
    const double ex = hiX - loX, ez = hiZ - loZ, n = static_cast<double>(placed);
    double cell = std::sqrt(ex * ez * kTreesPerCell / n);
    // The second term handles trees in a line, where the area is zero: 200 trees along 100 units
    // get cells 1 unit wide. The third keeps the cell above zero when all trees share one spot.
    cell = std::max({cell, std::max(ex, ez) * kTreesPerCell / n, 1e-6 * std::max({1.0, ex, ez})});
    // The extra cell holds the tree on the far edge: an extent of 100 with cells of 10 puts it in
    // cell 10, so 11 are needed.
    auto count = [&](double e) { return static_cast<int64_t>(std::floor(e / cell)) + 1; };
    // Trees in a line make square cells too many; keep the grid within a few cells a tree.
    while (static_cast<double>(count(ex)) * static_cast<double>(count(ez)) > 4.0 * n + 16.0) cell *= 1.5;
    originX_ = loX;
    originZ_ = loZ;
    cell_ = cell;
    cellsX_ = count(ex);
    cellsZ_ = count(ez);
    extent_ = std::max({std::fabs(loX), std::fabs(hiX), std::fabs(loZ), std::fabs(hiZ), ex, ez});

    auto cellOf = [&](const Vector3& p) {
        int64_t x = std::clamp(static_cast<int64_t>(std::floor((p.x - originX_) / cell_)), int64_t{0}, cellsX_ - 1);
        int64_t z = std::clamp(static_cast<int64_t>(std::floor((p.z - originZ_) / cell_)), int64_t{0}, cellsZ_ - 1);
        return static_cast<size_t>(z * cellsX_ + x);
    };
    const size_t cells = static_cast<size_t>(cellsX_ * cellsZ_);
    cellStart_.assign(cells + 1, 0);
    // Counted one slot late so the running sum yields starts: cells holding 2, 0 and 3 trees give
    // 0, 2, 0, 3 and then 0, 2, 2, 5.
    for (const Vector3& p : positions_)
        if (finite(p)) ++cellStart_[cellOf(p) + 1];
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.assign(placed, 0);
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < positions_.size(); ++i)
        if (finite(positions_[i])) items_[fill[cellOf(positions_[i])]++] = static_cast<uint32_t>(i);
}

void TreeIndex::visitCell(int64_t x, int64_t z, Vector3 point, float& best, int32_t& bestIndex) const {
    const size_t c = static_cast<size_t>(z * cellsX_ + x);
    for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const int32_t i = static_cast<int32_t>(items_[k]);
        float d = Vector3::distance(positions_[static_cast<size_t>(i)], point);
        // Rings do not follow list order, so a tie must compare indices to match the scan.
        if (d < best || (d == best && i < bestIndex)) {
            best = d;
            bestIndex = i;
        }
    }
}

int32_t TreeIndex::nearest(Vector3 point) const {
    // Converting a NaN cell number to an integer is undefined, so such points never reach the
    // grid.
    if (!finite(point)) return nearestByScan(positions_, point);
    if (items_.empty()) return -1;
    auto cellCoord = [&](float v, double origin) {
        return static_cast<int64_t>(std::clamp(std::floor((v - origin) / cell_), -kFarthestCell, kFarthestCell));
    };
    const int64_t qx = cellCoord(point.x, originX_), qz = cellCoord(point.z, originZ_);
    // Cells between the query and the grid: with 10 cells, both -3 and 12 give 3. Rings below the
    // larger of the two axes' values touch no cell and are skipped.
    auto outside = [](int64_t q, int64_t count) { return q < 0 ? -q : (q >= count ? q - (count - 1) : int64_t{0}); };
    const int64_t first = std::max(outside(qx, cellsX_), outside(qz, cellsZ_));
    // The ring that reaches the farthest grid cell, so a search without an early stop covers
    // everything.
    const int64_t last = std::max({qx, cellsX_ - 1 - qx, qz, cellsZ_ - 1 - qz});
    const double scale = extent_ + std::fabs(double{point.x}) + std::fabs(double{point.z});
    float best = std::numeric_limits<float>::max();
    int32_t bestIndex = -1;
    for (int64_t r = first; r <= last; ++r) {
        // Every cell of ring r lies at least r - 1 cells away across x or z.
        if (bestIndex >= 0 && static_cast<double>(r - 1) * cell_ > double{best} + kRelativeMargin * (scale + double{best}))
            break;
        const int64_t x0 = std::max<int64_t>(qx - r, 0), x1 = std::min(qx + r, cellsX_ - 1);
        // The columns leave out the corners, which the two full rows already visit.
        const int64_t z0 = std::max<int64_t>(qz - r + 1, 0), z1 = std::min(qz + r - 1, cellsZ_ - 1);
        for (int64_t z : {qz - r, qz + r}) {
            if (z < 0 || z >= cellsZ_) continue;
            for (int64_t x = x0; x <= x1; ++x) visitCell(x, z, point, best, bestIndex);
            // Ring 0 is a single cell; its two rows coincide.
            if (r == 0) break;
        }
        if (r == 0) continue;
        for (int64_t x : {qx - r, qx + r}) {
            if (x < 0 || x >= cellsX_) continue;
            for (int64_t z = z0; z <= z1; ++z) visitCell(x, z, point, best, bestIndex);
        }
    }
    return bestIndex;
}

}  // namespace engine
