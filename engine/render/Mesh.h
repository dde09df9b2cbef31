// Meshes: vertices with normals and texture coordinates, triangles grouped in sub-meshes (one
// per material slot of the renderer that draws it), and bounds. Triangles wind clockwise
// seen from the front, in left-handed space. Asset files either list the data or name a
// primitive:
//   {"type": "Mesh", "name": "Cube", "primitive": "Cube"}
//   {"type": "Mesh", "name": "tri", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty or one per vertex
    std::vector<Vector2> uv;       // empty or one per vertex
    std::vector<std::vector<int32_t>> subMeshes;  // vertex indices, three per triangle

    [[nodiscard]] int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
    // Every sub-mesh's triangles, in order.
    [[nodiscard]] std::vector<int32_t> triangles() const;
    // Makes `indices` the only sub-mesh.
    void setTriangles(std::vector<int32_t> indices);
    [[nodiscard]] Bounds bounds() const;
    // An independent copy with the same name, for code that reshapes one object's mesh.
    [[nodiscard]] std::shared_ptr<Mesh> copy() const;
    // Normals from the triangles (each vertex the area-weighted average of its faces).
    void recalculateNormals();

    // Empty when the data is sound, else what is wrong ("triangle index 9 is out of range
    // (8 vertices)").
    [[nodiscard]] std::string problem() const;

    // Built-in shapes, one unit across unless said otherwise: "Cube", "Sphere" (diameter 1),
    // "Capsule" (height 2, radius 0.5, along y), "Plane" (10 x 10 in x-z, facing up),
    // "Quad" (1 x 1 in x-y, facing -z). A new mesh each call; null for an unknown name.
    [[nodiscard]] static std::shared_ptr<Mesh> primitive(const std::string& name);
    [[nodiscard]] static const std::vector<std::string>& primitiveNames();
    // Fills this mesh with a primitive; false for an unknown name.
    bool makePrimitive(const std::string& name);
    [[nodiscard]] const std::string& primitiveName() const { return primitive_; }

    struct Piece {
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 transform;  // into the combined mesh's space
    };
    // One mesh of one sub-mesh from pieces: each piece's vertices moved by its transform,
    // all its sub-meshes merged. Triangles that name a missing vertex are left out.
    [[nodiscard]] static std::shared_ptr<Mesh> combine(const std::vector<Piece>& pieces, std::string name = {});

private:
    std::string primitive_;
};

}  // namespace engine
