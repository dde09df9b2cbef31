/*
 * Turns a terrain's trees into upright capsules and answers ray queries against them through a
 * uniform grid on the x-z plane. build() must run first: it makes the trunks, picks a cell size,
 * then lays the trunk numbers of all cells end to end in items_, with cellStart_ marking where
 * each cell begins. A trunk is listed in every cell its bounds touch, so queries stamp marks_ with
 * a fresh visit number to test it once, and thereby write shared state although they are const.
 */
#include "engine/terrain/TreeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/terrain/GridWalk.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

void TreeGrid::build(const TerrainData& data, Vector3 origin) {
    trunks_.clear();
    bounds_.clear();
    origin_ = origin;
    top_ = -std::numeric_limits<float>::infinity();
    const Vector3 size = data.terrainSize();
    float widest = 0.0f;
    for (size_t i = 0; i < data.treeInstances.size(); ++i) {
        const TreeInstance& t = data.treeInstances[i];
        const TreePrototype* proto = data.prototypeOf(t);
        if (!proto) continue;
        float r = std::fabs(proto->colliderRadius * t.widthScale);
        float h = std::fabs(proto->colliderHeight * t.heightScale);
        // A skipped tree leaves no trunk, so trunk numbers and tree numbers drift apart;
        // Trunk::tree keeps the original index.
        if (r <= 0.0f || h <= 0.0f) continue;
        Vector3 base = origin + Vector3::scale(t.position, size);
        // The round caps add the radius at both ends: height 6 and radius 0.3 give a half-length
        // of 2.7, a core from 0.3 to 5.7 and a capsule from 0 to 6. A trunk shorter than its own
        // width shrinks to a sphere.
        float half = std::fmax(h * 0.5f - r, 0.0f);
        Vector3 mid = base + Vector3::up() * (h * 0.5f);
        Trunk k{mid - Vector3::up() * half, mid + Vector3::up() * half, r, static_cast<int32_t>(i)};
        trunks_.push_back(k);
        bounds_.push_back(Aabb{Vector3::min(k.bottom, k.top), Vector3::max(k.bottom, k.top)}.expanded(r));
        top_ = std::fmax(top_, base.y + h);
        widest = std::fmax(widest, r);
    }
    // About a few trees per cell, never cells smaller than a trunk nor more than a million.
    float area = size.x * size.z;
    // Aims at four trees a cell: 100 trees on 100 by 100 units give sqrt(10000 / 100 * 4) = 20, so
    // 5 by 5 cells.
    float cell = std::sqrt(area / static_cast<float>(std::max<size_t>(trunks_.size(), 1)) * 4.0f);
    cell = std::fmax(cell, 2.0f * widest);
    cell = std::fmax(cell, std::sqrt(area / 1.0e6f));
    // Keeps the divisions by the cell size valid when the terrain has no area.
    cellSize_ = std::fmax(cell, 1e-3f);
    cellsX_ = std::max(1, static_cast<int32_t>(std::ceil(size.x / cellSize_)));
    cellsZ_ = std::max(1, static_cast<int32_t>(std::ceil(size.z / cellSize_)));
    const size_t cells = static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_);
    std::vector<uint32_t> counts(cells + 1, 0);
    auto eachCell = [&](size_t t, auto&& fn) {
        int32_t x0, z0, x1, z1;
        cellRange(bounds_[t], x0, z0, x1, z1);
        for (int32_t z = z0; z <= z1; ++z)
            for (int32_t x = x0; x <= x1; ++x) fn(static_cast<size_t>(z) * static_cast<size_t>(cellsX_) + static_cast<size_t>(x));
    };
    for (size_t t = 0; t < trunks_.size(); ++t) eachCell(t, [&](size_t c) { ++counts[c]; });
    cellStart_.assign(cells + 1, 0);
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] = cellStart_[c] + counts[c];
    items_.assign(cellStart_[cells], 0);
    // Next free slot of each cell, advanced as trunks are written; cellStart_ itself must stay
    // unchanged for the queries. Counting and filling have to visit the same cells, which is why
    // both go through eachCell.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t t = 0; t < trunks_.size(); ++t) eachCell(t, [&](size_t c) { items_[fill[c]++] = static_cast<uint32_t>(t); });
    marks_.assign(trunks_.size(), 0);
    visit_ = 0;
}

void TreeGrid::cellRange(const Aabb& box, int32_t& x0, int32_t& z0, int32_t& x1, int32_t& z1) const {
    auto cell = [&](float v, float o, int32_t count) {
        float c = std::floor((v - o) / cellSize_);
        // Written negated so that NaN also lands in cell 0. Trunks and query boxes beyond an edge
        // are both pulled into the edge cell, where they still meet.
        if (!(c >= 0.0f)) return int32_t{0};
        // Compared as floats before the cast, since a far coordinate would not fit an int32_t.
        return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int32_t>(c);
    };
    x0 = cell(box.min.x, origin_.x, cellsX_);
    x1 = cell(box.max.x, origin_.x, cellsX_);
    z0 = cell(box.min.z, origin_.z, cellsZ_);
    z1 = cell(box.max.z, origin_.z, cellsZ_);
}

bool TreeGrid::raycast(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const {
    if (trunks_.empty()) return false;
    // Clip to the grid's footprint, widened by the trunks that stand over its edges.
    const float pad = cellSize_;
    // One cell of padding is enough for a trunk standing on the edge: a cell is at least twice the
    // widest radius.
    float x0 = -pad, x1 = static_cast<float>(cellsX_) * cellSize_ + pad;
    float z0 = -pad, z1 = static_cast<float>(cellsZ_) * cellSize_ + pad;
    Vector3 local = origin - origin_;
    float tStart = 0.0f, tEnd = maxDistance;
    for (int a : {0, 2}) {
        float lo = a == 0 ? x0 : z0, hi = a == 0 ? x1 : z1;
        // A ray parallel to this axis never crosses its two bounds, so it is either between them
        // all the way or misses.
        if (std::fabs(dir[a]) < 1e-12f) {
            if (local[a] < lo || local[a] > hi) return false;
            continue;
        }
        float ta = (lo - local[a]) / dir[a], tb = (hi - local[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        tStart = std::fmax(tStart, ta);
        tEnd = std::fmin(tEnd, tb);
    }
    if (tStart > tEnd) return false;
    bool found = false;
    nextVisit();
    walkGrid(local, dir, tStart, tEnd, cellSize_, cellSize_, cellsX_, cellsZ_,
             [&](int32_t ix, int32_t iz, float tEnter, float) {
                 // A cell entered beyond the best hit cannot hold a nearer one. A hit alone does
                 // not end the walk, because a long trunk may be struck in a later cell than the
                 // one that listed it.
                 if (found && tEnter > hit.distance) return false;
                 size_t c = static_cast<size_t>(iz) * static_cast<size_t>(cellsX_) + static_cast<size_t>(ix);
                 for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
                     uint32_t t = items_[k];
                     if (marks_[t] == visit_) continue;
                     marks_[t] = visit_;
                     const Trunk& tr = trunks_[t];
                     raytest::Hit h;
                     float limit = found ? hit.distance : maxDistance;
                     if (raytest::capsule(origin, dir, limit, tr.bottom, tr.top, tr.radius, h) &&
                         (!found || h.distance < hit.distance)) {
                         hit = h;
                         found = true;
                     }
                 }
                 return true;
             });
    return found;
}

}  // namespace engine
