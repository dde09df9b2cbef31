// The input of a navigation-mesh build: a triangle soup in world space, each triangle marked
// as ground an agent may walk on (subject to the slope limit) or as an obstacle that only
// blocks. Terrain and static colliders are turned into this by the geometry sources.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavSurface : uint8_t { Obstacle = 0, Ground = 1 };

// A solid column: what lies inside the convex footprint between bottom and top is rock, not
// floor. Triangles alone only describe a shell, and the ground enclosed by a box's walls
// would otherwise count as a floor of its own.
struct NavVolume {
    std::vector<float> footprint;  // x, y, z per corner (y unused), convex, either winding
    float bottom = 0;
    float top = 0;
    NavSurface surface = NavSurface::Obstacle;  // Ground: the top stays walkable
};

class NavGeometry {
public:
    void addTriangle(Vector3 a, Vector3 b, Vector3 c, NavSurface surface);
    // A four-sided patch a-b-c-d (wound either way).
    void addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, NavSurface surface);
    // A box at `center` turned by `rotation`, `size` its full extents: its six faces and the
    // solid volume they enclose.
    void addBox(Vector3 center, Vector3 size, Quaternion rotation, NavSurface surface);
    // A height grid with its first sample at `origin`: heights[z * columns + x], `spacing`
    // apart on x and z. Terrain comes in this way.
    void addHeightGrid(Vector3 origin, float spacing, int columns, int rows, const std::vector<float>& heights,
                       NavSurface surface);
    // Triangles over shared corners (three indices each), no volume: a terrain, an open mesh.
    void addMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, NavSurface surface);
    // A closed convex shape given as its surface triangles: the triangles and the solid
    // column under the shape's outline.
    void addConvex(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, NavSurface surface);
    // A solid column over a convex footprint (corners on the x-z plane, y ignored).
    void addVolume(const std::vector<Vector3>& footprint, float bottom, float top, NavSurface surface);
    void append(const NavGeometry& other);

    [[nodiscard]] bool empty() const { return indices_.empty(); }
    [[nodiscard]] int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    [[nodiscard]] int triangleCount() const { return static_cast<int>(surfaces_.size()); }
    [[nodiscard]] const std::vector<float>& vertices() const { return vertices_; }  // x, y, z
    [[nodiscard]] const std::vector<int>& indices() const { return indices_; }       // three per triangle
    [[nodiscard]] const std::vector<NavSurface>& surfaces() const { return surfaces_; }
    [[nodiscard]] const std::vector<NavVolume>& volumes() const { return volumes_; }
    // Smallest and largest corner of everything added.
    [[nodiscard]] Vector3 boundsMin() const { return min_; }
    [[nodiscard]] Vector3 boundsMax() const { return max_; }
    // A digest of the exact contents: equal geometry gives an equal hash.
    [[nodiscard]] uint64_t hash() const;

private:
    int addVertex(Vector3 v);

    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<NavSurface> surfaces_;
    std::vector<NavVolume> volumes_;
    Vector3 min_{0, 0, 0};
    Vector3 max_{0, 0, 0};
};

}  // namespace engine
