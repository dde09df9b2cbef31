/*
 * Flattens a Detour mesh into arrays once, then answers path queries on them with a weighted A*.
 * The constructor numbers the polygons tile by tile, stores an edge with its midpoint for each
 * link, and labels connected pieces by flooding. indexOf turns a Detour reference into a node
 * number, which search and nearestInPiece work with. The per-node search arrays are stamped with a
 * search number, so they need no clearing between calls, but one graph cannot run two searches at
 * once. The mesh must outlive the graph and keep its tiles, since the arrays are a snapshot of it.
 */
#include "engine/nav/NavGraph.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace engine {
namespace {
// Above 1 trades a slightly longer corridor for far fewer opened polygons.
constexpr float kHeuristicWeight = 1.25f;
// Widens a polygon's box in height only. nearestInPiece takes the distance to the box as a lower
// bound on the distance to the polygon, so a box that is too small could hide the true nearest.
constexpr float kHeightSlack = 1.0f;

Vector3 vertex(const dtMeshTile& tile, unsigned short i) {
    const float* v = &tile.verts[static_cast<size_t>(i) * 3];
    return {v[0], v[1], v[2]};
}
}  // namespace

NavGraph::NavGraph(const dtNavMesh& mesh) : mesh_(&mesh) {
    const int slots = mesh.getMaxTiles();
    // Running totals with one extra entry: tiles of 3, 0 and 5 polygons give 0, 3, 3, 8. An empty
    // slot thus has zero width, and the last entry is the node count.
    tileFirst_.assign(static_cast<size_t>(slots) + 1, 0);
    for (int t = 0; t < slots; ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        tileFirst_[static_cast<size_t>(t) + 1] =
            tileFirst_[static_cast<size_t>(t)] + (tile && tile->header ? tile->header->polyCount : 0);
    }
    const auto count = static_cast<size_t>(tileFirst_.back());
    refs_.reserve(count);
    bounds_.reserve(count);
    firstEdge_.reserve(count + 1);
    std::vector<uint32_t> linked;  // the polygon each edge leads to
    for (int t = 0; t < slots; ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // The order of pushing must match tileFirst_: a node's number is its tile's first node
            // plus p, which indexOf relies on.
            refs_.push_back(base | static_cast<dtPolyRef>(p));
            firstEdge_.push_back(static_cast<int>(edges_.size()));
            Bounds b{vertex(*tile, poly.verts[0]), vertex(*tile, poly.verts[0])};
            for (int k = 1; k < poly.vertCount; ++k) {
                b.min = Vector3::min(b.min, vertex(*tile, poly.verts[k]));
                b.max = Vector3::max(b.max, vertex(*tile, poly.verts[k]));
            }
            // Detail heights stray a little from the polygon's corners.
            b.min.y -= kHeightSlack;
            b.max.y += kHeightSlack;
            bounds_.push_back(b);
            for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                const dtLink& link = tile->links[l];
                if (!link.ref) continue;
                Vector3 a = vertex(*tile, poly.verts[link.edge]);
                Vector3 b2 = vertex(*tile, poly.verts[(link.edge + 1) % poly.vertCount]);
                // A link across a tile edge may cover only part of the polygon's edge.
                if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
                    // bmin and bmax are positions along the edge in 255ths. On an edge from x = 0
                    // to 10, 51 and 153 give 2 and 6, so the portal lies at 4 instead of 5.
                    Vector3 lo = Vector3::lerpUnclamped(a, b2, link.bmin / 255.0f);
                    Vector3 hi = Vector3::lerpUnclamped(a, b2, link.bmax / 255.0f);
                    a = lo;
                    b2 = hi;
                }
                edges_.push_back({-1, (a + b2) * 0.5f});
                linked.push_back(link.ref);
            }
        }
    }
    // A closing entry, so that the last node's edge range has an end too.
    firstEdge_.push_back(static_cast<int>(edges_.size()));
    // Neighbours in later tiles get their index only now.
    for (size_t e = 0; e < edges_.size(); ++e) edges_[e].to = indexOf(linked[e]);

    // Label the pieces by flooding from each unlabelled node.
    piece_.assign(count, -1);
    std::vector<int> stack;
    int pieces = 0;
    for (size_t start = 0; start < count; ++start) {
        if (piece_[start] >= 0) continue;
        piece_[start] = pieces;
        stack.push_back(static_cast<int>(start));
        while (!stack.empty()) {
            int n = stack.back();
            stack.pop_back();
            for (int e = firstEdge_[static_cast<size_t>(n)]; e < firstEdge_[static_cast<size_t>(n) + 1]; ++e) {
                int m = edges_[static_cast<size_t>(e)].to;
                // Labelling a node as it is pushed keeps it from entering the stack twice.
                if (m >= 0 && piece_[static_cast<size_t>(m)] < 0) {
                    piece_[static_cast<size_t>(m)] = pieces;
                    stack.push_back(m);
                }
            }
        }
        ++pieces;
    }
    cost_.assign(count, 0);
    parent_.assign(count, -1);
    entry_.assign(count, {});
    // Search numbers start at 1, so a stamp of 0 means no search has reached the node.
    seen_.assign(count, 0);
    closed_.assign(count, 0);
}

// Finds the node by arithmetic on the tile and polygon numbers inside the reference. The last
// comparison is with the whole stored reference, so one whose numbers fit but whose salt differs
// still gives -1.
int NavGraph::indexOf(uint32_t polygon) const {
    unsigned salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(polygon, salt, tile, poly);
    if (tile + 1 >= tileFirst_.size()) return -1;
    int first = tileFirst_[tile];
    if (static_cast<int>(poly) >= tileFirst_[tile + 1] - first) return -1;
    int node = first + static_cast<int>(poly);
    return refs_[static_cast<size_t>(node)] == polygon ? node : -1;
}

bool NavGraph::search(int start, Vector3 startPos, int end, Vector3 endPos, std::vector<uint32_t>& out) {
    out.clear();
    if (start < 0 || end < 0 || start >= size() || end >= size()) return false;
    // Once the counter wraps to 0, old stamps could match new search numbers, so both stamp arrays
    // are wiped and counting restarts at 1.
    if (++searchId_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        searchId_ = 1;
    }
    const uint32_t id = searchId_;
    auto s = static_cast<size_t>(start);
    seen_[s] = id;
    cost_[s] = 0;
    parent_[s] = -1;
    entry_[s] = startPos;
    heap_.clear();
    heap_.push_back({Vector3::distance(startPos, endPos) * kHeuristicWeight, start});
    bool found = false;
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end());
        const int n = heap_.back().node;
        heap_.pop_back();
        auto ni = static_cast<size_t>(n);
        // A node is pushed again whenever a cheaper way in turns up. The older entries stay in the
        // heap and are dropped here.
        if (closed_[ni] == id) continue;
        closed_[ni] = id;
        if (n == end) {
            found = true;
            break;
        }
        for (int e = firstEdge_[ni]; e < firstEdge_[ni + 1]; ++e) {
            const Edge& edge = edges_[static_cast<size_t>(e)];
            if (edge.to < 0) continue;
            auto mi = static_cast<size_t>(edge.to);
            if (closed_[mi] == id) continue;
            float cost = cost_[ni] + Vector3::distance(entry_[ni], edge.portal);
            float h = Vector3::distance(edge.portal, endPos);
            // The end polygon's cost takes in the last leg to endPos. With a portal 3 from the
            // start and 4 from endPos, it is queued at 7, where another node would get 3 + 4 *
            // 1.25 = 8.
            if (edge.to == end) {
                cost += h;
                h = 0;
            }
            if (seen_[mi] == id && cost >= cost_[mi]) continue;
            seen_[mi] = id;
            cost_[mi] = cost;
            parent_[mi] = n;
            entry_[mi] = edge.portal;
            heap_.push_back({cost + h * kHeuristicWeight, edge.to});
            std::push_heap(heap_.begin(), heap_.end());
        }
    }
    if (!found) return false;
    // Parents lead from the end back to the start, whose parent is -1, hence the reversal below.
    for (int n = end; n >= 0; n = parent_[static_cast<size_t>(n)]) out.push_back(refs_[static_cast<size_t>(n)]);
    std::reverse(out.begin(), out.end());
    return true;
}

int NavGraph::nearestInPiece(int wanted, Vector3 target, const dtNavMeshQuery& query, Vector3& point) const {
    // Nearest by bounding box first, so only the few polygons that could beat the best so far
    // get an exact test.
    std::vector<std::pair<float, int>> candidates;
    for (int n = 0; n < size(); ++n) {
        if (piece_[static_cast<size_t>(n)] != wanted) continue;
        const Bounds& b = bounds_[static_cast<size_t>(n)];
        Vector3 clamped = Vector3::min(Vector3::max(target, b.min), b.max);
        candidates.emplace_back((clamped - target).sqrMagnitude(), n);
    }
    std::sort(candidates.begin(), candidates.end());
    int best = -1;
    float bestDistance = INFINITY;
    for (const auto& [boxDistance, n] : candidates) {
        // Both distances are squared. With boxes at 1, 4 and 9 and a first exact result of 5, the
        // second polygon is still tested and the third ends the loop.
        if (boxDistance > bestDistance) break;
        float closest[3];
        if (dtStatusFailed(query.closestPointOnPoly(refs_[static_cast<size_t>(n)], &target.x, closest, nullptr)))
            continue;
        Vector3 p{closest[0], closest[1], closest[2]};
        float d = (p - target).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
            point = p;
        }
    }
    return best;
}

}  // namespace engine
