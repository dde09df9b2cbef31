// A built navigation mesh and the queries game code and agents run on it: nearest point on
// the mesh, paths between points, random reachable points. Wraps Detour; nothing outside
// engine/nav sees Detour types except through the agent-facing accessors at the bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGraph.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

struct NavHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };
template <>
struct EnumNames<NavPathStatus> {
    static std::vector<std::string> names() { return {"Complete", "Partial", "Invalid"}; }
};

struct NavPath {
    std::vector<Vector3> corners;  // start first, end last
    NavPathStatus status = NavPathStatus::Invalid;
    [[nodiscard]] float length() const;
};

class NavMesh {
public:
    // Takes ownership of a Detour mesh whose tiles have all been added.
    NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The point of the mesh closest to `position`, if one lies within `maxDistance`.
    bool samplePosition(Vector3 position, float maxDistance, NavHit& hit);
    // The shortest walk from `from` (which must be on or next to the mesh) toward `to`. A `to`
    // off the mesh is replaced by the nearest point on it; when that point cannot be reached
    // the path ends where the mesh comes closest, with status Partial.
    bool calculatePath(Vector3 from, Vector3 to, NavPath& path);
    // Uniform over the mesh area, drawn from the engine's seeded random numbers.
    bool randomPoint(Vector3& out);
    // A random point reachable from `center` without walking farther than about `radius`.
    bool randomPointInCircle(Vector3 center, float radius, Vector3& out);

    [[nodiscard]] const NavBuildSettings& settings() const { return settings_; }
    [[nodiscard]] int tileCount() const;
    [[nodiscard]] int polygonCount() const;

    // For agents: the Detour objects, and the polygon nearest a point. `searchSize` is the
    // half-size of the box searched; `widen` keeps doubling it up to the mesh's whole extent.
    [[nodiscard]] dtNavMeshQuery& query() { return *query_; }
    [[nodiscard]] const dtNavMesh& detour() const { return *mesh_; }
    [[nodiscard]] const dtQueryFilter& filter() const { return *filter_; }
    uint32_t nearestPolygon(Vector3 position, Vector3 searchSize, Vector3& nearest, bool widen = false);
    // Polygons from `startPoly` toward `endPoly` into `out`; false when there is no path. Sets
    // `partial` when the end polygon cannot be reached and `end` to where the walk stops.
    bool findPolygonPath(uint32_t startPoly, Vector3 start, uint32_t endPoly, Vector3& end, std::vector<uint32_t>& out,
                         bool& partial);
    static constexpr int kMaxPathPolygons = 4096;

private:
    dtNavMesh* mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::unique_ptr<NavGraph> graph_;
    NavBuildSettings settings_;
    float extent_ = 0;  // the largest horizontal size of the mesh
};

}  // namespace engine
