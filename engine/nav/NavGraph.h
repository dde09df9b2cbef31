// NavGraph: the polygons of a navigation mesh laid out as a flat graph (neighbours and the
// midpoints of the edges between them), with the connected pieces of the mesh labelled.
// Paths are searched here rather than in Detour's generic query: an A* over plain arrays,
// with a heuristic weighted a little above the straight-line distance so that a crossing of
// the whole island opens a few hundred polygons instead of most of them. The corridor it
// returns is near-shortest; string pulling then straightens it into the walked corners.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavGraph {
public:
    explicit NavGraph(const dtNavMesh& mesh);

    [[nodiscard]] int size() const { return static_cast<int>(refs_.size()); }
    // The node of a Detour polygon reference; -1 if the mesh has no such polygon.
    [[nodiscard]] int indexOf(uint32_t polygon) const;
    [[nodiscard]] uint32_t polygonOf(int node) const { return refs_[static_cast<size_t>(node)]; }
    // Nodes share a piece when one can be walked to from the other.
    [[nodiscard]] int piece(int node) const { return piece_[static_cast<size_t>(node)]; }

    // Polygons from `start` to `end` (same piece), start first. Reuses its scratch space, so
    // it is not reentrant.
    bool search(int start, Vector3 startPos, int end, Vector3 endPos, std::vector<uint32_t>& out);
    // The node of `piece` holding the point nearest `target`, and that point.
    int nearestInPiece(int piece, Vector3 target, const dtNavMeshQuery& query, Vector3& point) const;

private:
    struct Edge {
        int to;
        Vector3 portal;  // midpoint of the shared edge
    };
    struct Bounds {
        Vector3 min, max;
    };
    struct Open {
        float f;
        int node;
        bool operator<(const Open& o) const { return f > o.f; }  // smallest f on top of the heap
    };

    const dtNavMesh* mesh_;
    std::vector<uint32_t> refs_;
    std::vector<int> tileFirst_;  // first node of each tile slot
    std::vector<int> firstEdge_;  // edges of node i: [firstEdge_[i], firstEdge_[i + 1])
    std::vector<Edge> edges_;
    std::vector<int> piece_;
    std::vector<Bounds> bounds_;

    std::vector<float> cost_;
    std::vector<int> parent_;
    std::vector<Vector3> entry_;  // where the best path so far enters the node
    std::vector<uint32_t> seen_;
    std::vector<uint32_t> closed_;
    std::vector<Open> heap_;
    uint32_t searchId_ = 0;
};

}  // namespace engine
