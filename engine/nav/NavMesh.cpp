/*
 * Answers position and path queries by combining Detour's spatial queries with NavGraph's search.
 * Queries about a position first snap it to a polygon with nearestPolygon. A path then goes
 * through findPolygonPath, which settles on a reachable end and gets the polygon corridor from the
 * graph, and Detour's findStraightPath pulls that corridor into corners. Random points come from
 * Detour, with repeated draws for the circle. The queries share one dtNavMeshQuery and the graph's
 * scratch arrays, so path calls on one mesh must not overlap.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {
// Size of Detour's own node pool. Paths here are searched in NavGraph, so in this file it is the
// random draw around a circle that uses the pool.
constexpr int kQueryNodes = 16384;
// The most corners findStraightPath may write; calculatePath's buffer holds three floats for each.
constexpr int kMaxCorners = 2048;
constexpr int kRandomAttempts = 64;

// Detour takes its random source as a plain function pointer, so this forwards to the engine's
// generator.
float detourRandom() { return Random::value(); }
}  // namespace

// Starting at the second corner makes an empty or one-corner path 0 long. Corners (0,0,0),
// (3,0,4), (3,0,10) give 5 + 6 = 11.
float NavPath::length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vector3::distance(corners[i - 1], corners[i]);
    return sum;
}

NavMesh::NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings)
    : mesh_(mesh), query_(std::make_unique<dtNavMeshQuery>()), filter_(std::make_unique<dtQueryFilter>()),
      settings_(settings) {
    assert(mesh_ && "a navigation mesh needs its Detour mesh");
    dtStatus status = query_->init(mesh_, kQueryNodes);
    assert(dtStatusSucceed(status) && "the navigation query could not allocate its nodes");
    (void)status;
    // The graph copies the tiles' layout now, so tiles added to the mesh later would not be in it.
    graph_ = std::make_unique<NavGraph>(*mesh_);
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        // The cast picks Detour's public const getTile; the non-const overload is private.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (!tile || !tile->header) continue;
        extent_ = std::max({extent_, tile->header->bmax[0] - mesh_->getParams()->orig[0],
                            tile->header->bmax[1] - mesh_->getParams()->orig[1],
                            tile->header->bmax[2] - mesh_->getParams()->orig[2]});
    }
}

NavMesh::~NavMesh() {
    // The query keeps a pointer to the mesh, so it goes first.
    query_.reset();
    dtFreeNavMesh(mesh_);
}

int NavMesh::tileCount() const {
    int n = 0;
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (tile && tile->header) ++n;
    }
    return n;
}

int NavMesh::polygonCount() const {
    int n = 0;
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

// Returns 0, Detour's null reference, when nothing is found, and then leaves nearest unwritten. A
// position that is not finite is refused before it can spoil the box sizes.
uint32_t NavMesh::nearestPolygon(Vector3 position, Vector3 searchSize, Vector3& nearest, bool widen) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return 0;
    const float* origin = mesh_->getParams()->orig;
    // Far enough that a box this size around the point covers the whole mesh.
    const float reach = extent_ + std::max({std::abs(position.x - origin[0]), std::abs(position.y - origin[1]),
                                            std::abs(position.z - origin[2])});
    auto limit = [&](float v) { return v > 0 ? std::min(v, reach) : 0.0f; };  // NaN too becomes 0
    searchSize = {limit(searchSize.x), limit(searchSize.y), limit(searchSize.z)};
    for (;;) {
        float half[3] = {searchSize.x, searchSize.y, searchSize.z};
        dtPolyRef ref = 0;
        float point[3];
        query_->findNearestPoly(&position.x, half, filter_.get(), &ref, point);
        if (ref) {
            nearest = {point[0], point[1], point[2]};
            return ref;
        }
        // Sizes below 1 are raised to 1 before doubling, so even a zero box grows. From 0.2 with a
        // reach of 10 the sizes run 2, 4, 8, 10, and a miss at 10 is final.
        if (!widen || std::min({searchSize.x, searchSize.y, searchSize.z}) >= reach) return 0;
        searchSize = {std::min(std::max(searchSize.x, 1.0f) * 2, reach), std::min(std::max(searchSize.y, 1.0f) * 2, reach),
                      std::min(std::max(searchSize.z, 1.0f) * 2, reach)};
    }
}

bool NavMesh::findPolygonPath(uint32_t startPoly, Vector3 start, uint32_t endPoly, Vector3& end,
                              std::vector<uint32_t>& out, bool& partial) {
    out.clear();
    int from = graph_->indexOf(startPoly), to = graph_->indexOf(endPoly);
    if (from < 0 || to < 0) return false;
    partial = graph_->piece(from) != graph_->piece(to);
    // The end serves as both target and result. The target is passed by value, so writing the best
    // point so far does not shift what is being measured. If no polygon qualifies, to becomes -1
    // and search refuses it.
    if (partial) to = graph_->nearestInPiece(graph_->piece(from), end, *query_, end);
    if (!graph_->search(from, start, to, end, out)) return false;
    if (out.size() > kMaxPathPolygons) {
        // Longer than an agent's corridor holds: walk as far as it does.
        out.resize(kMaxPathPolygons);
        float closest[3];
        query_->closestPointOnPoly(out.back(), &end.x, closest, nullptr);
        end = {closest[0], closest[1], closest[2]};
        partial = true;
    }
    return true;
}

bool NavMesh::samplePosition(Vector3 position, float maxDistance, NavHit& hit) {
    hit = {};
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    Vector3 nearest;
    if (!nearestPolygon(position, {maxDistance, maxDistance, maxDistance}, nearest)) return false;
    float d = Vector3::distance(position, nearest);
    // The search covers a box, whose corners lie farther out than maxDistance. With a limit of 1,
    // a point 0.9 away on both x and z is found but is 1.27 away, so it is rejected.
    if (d > maxDistance) return false;
    hit = {nearest, d, true};
    return true;
}

bool NavMesh::calculatePath(Vector3 from, Vector3 to, NavPath& path) {
    path = {};
    // Half-sizes of the search box: a radius of 0.5 and a height of 2 give 2, 3, 2.
    const Vector3 near{2 * settings_.agentRadius + 1, settings_.agentHeight + 1, 2 * settings_.agentRadius + 1};
    Vector3 start, end;
    uint32_t startPoly = nearestPolygon(from, near, start);
    // Only the target's search widens. A start outside its box fails at once, while a distant
    // target still snaps to the mesh.
    uint32_t endPoly = startPoly ? nearestPolygon(to, near, end, true) : 0;
    if (!startPoly || !endPoly) return false;
    std::vector<uint32_t> polys;
    bool partial = false;
    if (!findPolygonPath(startPoly, start, endPoly, end, polys, partial)) return false;

    std::vector<float> corners(kMaxCorners * 3);
    int count = 0;
    query_->findStraightPath(&start.x, &end.x, polys.data(), static_cast<int>(polys.size()), corners.data(), nullptr,
                             nullptr, &count, kMaxCorners);
    path.corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return count > 0;
}

bool NavMesh::randomPoint(Vector3& out) {
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(query_->findRandomPoint(filter_.get(), detourRandom, &ref, p)) || !ref) return false;
    out = {p[0], p[1], p[2]};
    return true;
}

bool NavMesh::randomPointInCircle(Vector3 center, float radius, Vector3& out) {
    const Vector3 near{2 * settings_.agentRadius + 1, settings_.agentHeight + 1, 2 * settings_.agentRadius + 1};
    Vector3 start;
    uint32_t startPoly = nearestPolygon(center, near, start);
    if (!startPoly || !(radius >= 0)) return false;
    // Detour draws from whole polygons touching the circle, which can reach far past it on
    // open ground; drawing again until the point lies inside keeps the draw uniform.
    for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
        dtPolyRef ref = 0;
        float p[3];
        if (dtStatusFailed(query_->findRandomPointAroundCircle(startPoly, &start.x, radius, filter_.get(),
                                                               detourRandom, &ref, p)) ||
            !ref)
            return false;
        // Measured horizontally from the snapped start rather than from center, so height
        // differences do not count.
        float dx = p[0] - start.x, dz = p[2] - start.z;
        if (dx * dx + dz * dz <= radius * radius) {
            out = {p[0], p[1], p[2]};
            return true;
        }
    }
    return false;
}

}  // namespace engine
