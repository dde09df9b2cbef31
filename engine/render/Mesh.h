// Meshes: vertices with normals, texture coordinates and colours, triangles grouped in
// sub-meshes (one per material slot of the renderer that draws it), and bounds. Triangles
// wind clockwise seen from the front, in left-handed space. Asset files list the data, name a
// primitive, or build a model from parts (content/assets/models.json):
//   {"type": "Mesh", "name": "Cube", "primitive": "Cube"}
//   {"type": "Mesh", "name": "tri", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]}
//   {"type": "Mesh", "name": "Stool", "parts": [
//      {"shape": "Cylinder", "position": [0, 0.45, 0], "scale": [0.5, 0.1, 0.5], "color": "#A07040"},
//      {"shape": "Box", "position": [0, 0.2, 0], "scale": [0.08, 0.4, 0.08], "slot": 1}]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Bounds.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

// One part of a built model: a low-poly shape (see Mesh::partShapes) placed in the model's
// space, its triangles in the sub-mesh of its material slot, its vertices coloured (the
// colour multiplies the slot's material colour, so white shows the material as it is). In a
// model with bones a part names the bone it moves with (none: the first bone).
struct MeshPart {
    std::string shape;
    Vector3 position;
    Vector3 rotation;  // Euler angles in degrees, as a transform's
    Vector3 scale = Vector3::one();
    int32_t slot = 0;
    Color color = Color::white();
    std::string bone;
    bool operator==(const MeshPart&) const = default;
};

template <>
struct ValueTraits<MeshPart> {
    static TypeDesc type();
    static Value to(const MeshPart& p);
    static MeshPart from(const Value& v);
};

class Mesh : public Asset {
public:
    static constexpr int kMaxSlots = 8;  // material slots of a built model
    // Far beyond any model made here (two dozen parts, a few thousand vertices), near enough
    // that content past them is refused before it costs gigabytes.
    static constexpr size_t kMaxParts = 1024;
    static constexpr size_t kMaxVertices = size_t{1} << 18;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty or one per vertex
    std::vector<Vector2> uv;       // empty or one per vertex
    std::vector<Color> colors;     // empty or one per vertex; multiplies the material's colour
    std::vector<std::vector<int32_t>> subMeshes;  // vertex indices, three per triangle
    // A mesh with bones: each vertex follows one bone of the skeleton, rigidly (empty: none).
    std::shared_ptr<const Skeleton> skeleton;
    std::vector<uint8_t> boneIndices;  // empty or one per vertex
    [[nodiscard]] bool hasBones() const { return skeleton && skeleton->size() > 0; }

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
    // A mesh beyond kMaxParts or kMaxVertices, refused with its asset file as it loads: its
    // size is spent then, whether a scene uses it or not.
    [[nodiscard]] std::vector<std::string> problems() const override;

    // Built-in shapes, one unit across unless said otherwise: "Cube", "Sphere" (diameter 1),
    // "Capsule" (height 2, radius 0.5, along y), "Plane" (10 x 10 in x-z, facing up),
    // "Quad" (1 x 1 in x-y, facing -z). A new mesh each call; null for an unknown name.
    [[nodiscard]] static std::shared_ptr<Mesh> primitive(const std::string& name);
    [[nodiscard]] static const std::vector<std::string>& primitiveNames();
    // Fills this mesh with a primitive; false for an unknown name.
    bool makePrimitive(const std::string& name);
    [[nodiscard]] const std::string& primitiveName() const { return primitive_; }

    // A model built from parts: each part's shape moved into place and coloured, the parts of
    // slot i making sub-mesh i. Replaces what the mesh held; a part with an unknown shape or
    // slot is left out and named by problem(), and more than kMaxParts build nothing.
    void setParts(std::vector<MeshPart> parts);
    [[nodiscard]] const std::vector<MeshPart>& parts() const { return parts_; }
    // A built model's bones, in model space (see Skeleton); its parts then name them.
    void setBones(std::vector<BoneDesc> bones);
    [[nodiscard]] const std::vector<BoneDesc>& bones() const { return bones_; }
    // The shapes parts are made of, each one unit across and centred: "Box", "Sphere",
    // "Capsule" (one unit high, the ends rounded), "Cylinder" and "Cone" (along y, the cone's
    // tip up), "Wedge" (a roof: a triangle in x-y, its ridge along z at the top).
    [[nodiscard]] static const std::vector<std::string>& partShapes();

    struct Piece {
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 transform;  // into the combined mesh's space
    };
    // One mesh of one sub-mesh from pieces: each piece's vertices moved by its transform,
    // all its sub-meshes merged. Triangles that name a missing vertex are left out.
    [[nodiscard]] static std::shared_ptr<Mesh> combine(const std::vector<Piece>& pieces, std::string name = {});

private:
    void assignBones();

    std::string primitive_;
    std::vector<MeshPart> parts_;
    std::vector<size_t> partVertices_;  // each built part's first vertex, and the end
    std::vector<BoneDesc> bones_;
    std::string boneProblem_;
};

}  // namespace engine
