/*
 * Builds mesh geometry in code, from named shapes, from lists of placed parts or by merging other
 * meshes, and checks the result. The shape functions add vertices through Builder, which turns
 * triangles to face outwards, and end by handing over a single sub-mesh. Setting parts bakes
 * cached unit shapes into the vertex arrays, grouped into sub-meshes by slot, and notes where each
 * part's vertices begin. Those marks bind vertices to bones, whether the parts or the bones are
 * set first. A part that cannot be built is left out without an error; the checks name it
 * afterwards.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Reflection.h"

namespace engine {

// The order of the members here is the file format's order: to() writes its values and from()
// reads them by the same positions, 0 for the shape to 6 for the bone. A new member has to be
// added to all three, at the same place.
TypeDesc ValueTraits<MeshPart>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"shape", ValueTraits<std::string>::type()}, {"position", ValueTraits<Vector3>::type()},
                 {"rotation", ValueTraits<Vector3>::type()},  {"scale", ValueTraits<Vector3>::type()},
                 {"slot", ValueTraits<int32_t>::type()},      {"color", ValueTraits<Color>::type()},
                 {"bone", ValueTraits<std::string>::type()}};
    return t;
}

Value ValueTraits<MeshPart>::to(const MeshPart& p) {
    return std::vector<Value>{p.shape, p.position, p.rotation, p.scale, p.slot, p.color, p.bone};
}

// Reads leniently: a value that is not an array gives a default part, and a short array fills only
// the members it has. Names and slots are not checked here; problem() does that later.
MeshPart ValueTraits<MeshPart>::from(const Value& v) {
    MeshPart p;
    if (v.kind() != ValueKind::Array) return p;
    const auto& a = v.asArray();
    // Members left out of a file read as null and keep the part's defaults.
    auto given = [&](size_t i) { return i < a.size() && !a[i].isNull(); };
    if (given(0)) p.shape = a[0].asString();
    if (given(1)) p.position = a[1].asVector3();
    if (given(2)) p.rotation = a[2].asVector3();
    if (given(3)) p.scale = a[3].asVector3();
    if (given(4)) p.slot = a[4].asInt();
    if (given(5)) p.color = a[5].asColor();
    if (given(6)) p.bone = a[6].asString();
    return p;
}

namespace {
// The initialiser runs before main() or at the latest before this file's code is first used, and
// the bool exists only to trigger it. Triangles, primitive, bones and parts go through setters
// because each has to rebuild other data. The primitive setter drops the false that
// makePrimitive() returns for an unknown name; the name stays stored, so problem() can still
// report it.
const bool meshRegistered = [] {
    AssetTypes::add<Mesh>("Mesh");
    ClassBuilder<Mesh, Asset>("Mesh")
        .field("vertices", &Mesh::vertices)
        .field("normals", &Mesh::normals)
        .field("uv", &Mesh::uv)
        .field("colors", &Mesh::colors)
        .field("subMeshes", &Mesh::subMeshes)
        .property("triangles", &Mesh::triangles, &Mesh::setTriangles)
        .property("primitive", &Mesh::primitiveName, [](Mesh& m, const std::string& n) { m.makePrimitive(n); })
        .property("bones", &Mesh::bones, &Mesh::setBones)
        .property("parts", &Mesh::parts, &Mesh::setParts);
    return true;
}();

// Builds a shape with every triangle facing its intended outward direction.
struct Builder {
    // Vertices go straight into the mesh, while the triangles gather in `tris` until finish()
    // moves them over, so a shape without that last call would have no triangles.
    Mesh& mesh;
    std::vector<int32_t> tris;

    // Appends to the three arrays together, which keeps them the same length, and returns the new
    // vertex's index for use in triangle() and quad().
    int32_t vertex(Vector3 p, Vector3 n, Vector2 t) {
        mesh.vertices.push_back(p);
        mesh.normals.push_back(n);
        mesh.uv.push_back(t);
        return static_cast<int32_t>(mesh.vertices.size() - 1);
    }
    // Clockwise seen from the front: cross(b - a, c - a) points at the viewer.
    void triangle(int32_t a, int32_t b, int32_t c, Vector3 outward) {
        const auto& v = mesh.vertices;
        // The cross product's length is twice the triangle's area, so it serves both tests below:
        // near zero means no area, and its direction against `outward` tells which way the
        // triangle faces. Callers may therefore pass corners in either winding as long as
        // `outward` is right.
        Vector3 n = Vector3::cross(v[b] - v[a], v[c] - v[a]);
        if (n.sqrMagnitude() < 1e-12f) return;  // collapsed at a pole
        if (Vector3::dot(n, outward) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // The corners must follow the outline, since the quad is cut along a-c. If two neighbouring
    // corners coincide, one half has no area and is dropped, which leaves the single triangle
    // wanted at a sphere's pole.
    void quad(int32_t a, int32_t b, int32_t c, int32_t d, Vector3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    // Replaces whatever sub-meshes the mesh had with one holding all the triangles.
    void finish() { mesh.subMeshes = {std::move(tris)}; }
};

// Each face gets four vertices of its own, 24 in all, because a corner shared between faces could
// hold only one normal and the edges would shade as if rounded.
void cube(Mesh& m) {
    Builder b{m, {}};
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n = axes[axis] * sign;
            // Taking the next two axes in turn makes u x v point along the positive axis. For sign
            // 1 the corners are already wound correctly; for sign -1 triangle() swaps them.
            Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vector3 c = n * 0.5f;
            int32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
            int32_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
            int32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
            int32_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
            b.quad(i0, i1, i2, i3, n);
        }
    b.finish();
}

// Rings of latitude from the top pole down; each ring is lifted by its own offset, which
// turns a sphere into a capsule when the two halves are pulled apart.
void rings(Mesh& m, float radius, const std::vector<std::pair<float, float>>& ringAnglesAndOffsets,
           int segments = 24) {
    Builder b{m, {}};
    std::vector<int32_t> first;
    size_t ringCount = ringAnglesAndOffsets.size();
    // The full height from top to bottom, used to spread v from 0 to 1. A sphere of radius 0.5
    // gives 0 - 0 + 1 = 1; the capsule gives 0.5 + 0.5 + 1 = 2, so its top at y = 1 gets v = (1 +
    // 1) / 2 = 1.
    float height = ringAnglesAndOffsets.front().second - ringAnglesAndOffsets.back().second + 2 * radius;
    for (size_t r = 0; r < ringCount; ++r) {
        auto [theta, offset] = ringAnglesAndOffsets[r];
        first.push_back(static_cast<int32_t>(m.vertices.size()));
        // One vertex more than there are segments: the last sits where the first does but has u =
        // 1 instead of 0. Sharing them would squeeze the whole texture backwards into the last
        // segment.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / segments;
            Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            Vector3 p = n * radius + Vector3(0, offset, 0);
            float v = height > 0 ? (p.y + height * 0.5f) / height : 0.5f;
            b.vertex(p, n, {static_cast<float>(s) / segments, v});
        }
    }
    for (size_t r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            // Corners a and bb lie on the upper ring, c and d below them. With 24 segments a ring
            // has 25 vertices, so the first quad of a sphere is 0, 1, 26, 25; at the top pole 0
            // and 1 coincide and only 0, 26, 25 remains.
            int32_t a = first[r] + s, bb = a + 1, c = first[r + 1] + s + 1, d = first[r + 1] + s;
            // The outward hint is the average of two diagonally opposite normals; if they cancel
            // out, one of them is used alone so that triangle() still has a direction to test
            // against.
            Vector3 mid = (m.normals[a] + m.normals[c]).normalized();
            if (mid.sqrMagnitude() < 1e-6f) mid = m.normals[c];
            b.quad(a, bb, c, d, mid);
        }
    b.finish();
}

void sphere(Mesh& m) {
    constexpr int kRings = 16;
    std::vector<std::pair<float, float>> r;
    // Angles run from 0 at the top pole through the equator at i = 8 to pi at the bottom pole: 17
    // rings of 25 vertices, 425 in all.
    for (int i = 0; i <= kRings; ++i) r.emplace_back(kPi * static_cast<float>(i) / kRings, 0.0f);
    rings(m, 0.5f, r);
}

void capsule(Mesh& m) {
    constexpr int kRings = 16;
    std::vector<std::pair<float, float>> r;
    // The equator ring, i = 8, is made twice, once lifted by 0.5 and once lowered by 0.5. The
    // quads between those two rings are the straight wall, so no separate cylinder code is needed.
    for (int i = 0; i <= kRings / 2; ++i) r.emplace_back(kPi * static_cast<float>(i) / kRings, 0.5f);
    for (int i = kRings / 2; i <= kRings; ++i) r.emplace_back(kPi * static_cast<float>(i) / kRings, -0.5f);
    rings(m, 0.5f, r);
}

// The parts' shapes: as coarse as a model seen from a few metres away allows, so a model of a
// few dozen parts stays at a few hundred triangles.
constexpr int kPartSides = 8;

void partSphere(Mesh& m) {
    constexpr int kRings = 6;
    std::vector<std::pair<float, float>> r;
    for (int i = 0; i <= kRings; ++i) r.emplace_back(kPi * static_cast<float>(i) / kRings, 0.0f);
    rings(m, 0.5f, r, kPartSides);
}

// One unit high and across: a cylinder of half the height between two half-spheres flattened
// to a quarter of the height each.
void partCapsule(Mesh& m) {
    constexpr int kRings = 6;
    std::vector<std::pair<float, float>> r;
    for (int i = 0; i <= kRings / 2; ++i) r.emplace_back(kPi * static_cast<float>(i) / kRings, 0.5f);
    for (int i = kRings / 2; i <= kRings; ++i) r.emplace_back(kPi * static_cast<float>(i) / kRings, -0.5f);
    rings(m, 0.5f, r, kPartSides);
    // Built two units high; the ends are squashed into the unit box along with the middle
    // (normals stretched the other way, as a scale moves them).
    for (Vector3& v : m.vertices) v.y *= 0.5f;
    // Doubling y before normalising is the inverse of the halving done to the positions. A normal
    // at 45 degrees, (0.71, 0.71), becomes about (0.45, 0.89), steeper, as the flattened end is.
    for (Vector3& n : m.normals) n = Vector3(n.x, n.y * 2, n.z).normalized();
}

// A ring of sides round y from y = -0.5 to 0.5, the top ring shrunk to `topRadius` (0: a cone).
void partTube(Mesh& m, float topRadius) {
    Builder b{m, {}};
    constexpr float r = 0.5f;
    for (int s = 0; s < kPartSides; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / kPartSides, a1 = 2 * kPi * static_cast<float>(s + 1) / kPartSides;
        Vector3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        // The side's normal leans up by the slope of the side.
        float lean = r - topRadius;
        // The side moves inwards by r - topRadius over a height of 1, so that difference is the
        // slope itself. A cylinder gives 0 and level normals; a cone gives 0.5 and normals along
        // (1, 0.5), which is perpendicular to its side. Another height would need the lean divided
        // by it.
        Vector3 n0 = Vector3(d0.x, lean, d0.z).normalized(), n1 = Vector3(d1.x, lean, d1.z).normalized();
        Vector3 mid = (n0 + n1).normalized();
        int32_t p0 = b.vertex(d0 * r + Vector3(0, -0.5f, 0), n0, {static_cast<float>(s) / kPartSides, 0});
        int32_t p1 = b.vertex(d1 * r + Vector3(0, -0.5f, 0), n1, {static_cast<float>(s + 1) / kPartSides, 0});
        int32_t p2 = b.vertex(d1 * topRadius + Vector3(0, 0.5f, 0), n1, {static_cast<float>(s + 1) / kPartSides, 1});
        int32_t p3 = b.vertex(d0 * topRadius + Vector3(0, 0.5f, 0), n0, {static_cast<float>(s) / kPartSides, 1});
        // With a top radius of 0, p2 and p3 are the same point, the tip, so one triangle covers
        // the side.
        if (topRadius > 0) b.quad(p0, p1, p2, p3, mid);
        else b.triangle(p0, p1, p2, mid);
        // The caps, as fans about the axis.
        for (float y : {-0.5f, 0.5f}) {
            float rr = y < 0 ? r : topRadius;
            // A cone has no top cap, as its radius there is 0.
            if (rr <= 0) continue;
            Vector3 up{0, y < 0 ? -1.0f : 1.0f, 0};
            // The caps get vertices of their own since their normals point straight up or down,
            // unlike those of the side at the same positions. Their texture coordinates map the
            // disc into the unit square round (0.5, 0.5).
            int32_t c = b.vertex({0, y, 0}, up, {0.5f, 0.5f});
            int32_t e0 = b.vertex(d0 * rr + Vector3(0, y, 0), up, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
            int32_t e1 = b.vertex(d1 * rr + Vector3(0, y, 0), up, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
            b.triangle(c, e0, e1, up);
        }
    }
    b.finish();
}

// A roof: the triangle (-0.5, -0.5), (0.5, -0.5), (0, 0.5) in x-y, from z = -0.5 to 0.5.
void partWedge(Mesh& m) {
    Builder b{m, {}};
    const Vector3 l{-0.5f, -0.5f, 0}, r{0.5f, -0.5f, 0}, t{0, 0.5f, 0};
    // Stretches the edge a-c of the triangular outline along z, from -0.5 to 0.5, into one flat
    // rectangle with normal n.
    auto face = [&](Vector3 a, Vector3 c, Vector3 n) {
        Vector3 dz{0, 0, 0.5f};
        int32_t i0 = b.vertex(a - dz, n, {0, 0}), i1 = b.vertex(c - dz, n, {1, 0});
        int32_t i2 = b.vertex(c + dz, n, {1, 1}), i3 = b.vertex(a + dz, n, {0, 1});
        b.quad(i0, i1, i2, i3, n);
    };
    face(l, r, Vector3::down());
    // The left slope runs from (-0.5, -0.5) to (0, 0.5), a direction of (0.5, 1); (-1, 0.5) is
    // perpendicular to it, as -0.5 + 0.5 = 0. The right slope is its mirror image.
    face(l, t, Vector3(-1, 0.5f, 0).normalized());
    face(r, t, Vector3(1, 0.5f, 0).normalized());
    for (float z : {-0.5f, 0.5f}) {
        Vector3 n{0, 0, z < 0 ? -1.0f : 1.0f}, dz{0, 0, z};
        // C++ leaves the order of these three vertex() calls open, so their indices may differ
        // between compilers. Each call returns its own index and triangle() sorts out the winding,
        // so the face comes out the same.
        b.triangle(b.vertex(l + dz, n, {0, 0}), b.vertex(r + dz, n, {1, 0}), b.vertex(t + dz, n, {0.5f, 1}), n);
    }
    b.finish();
}

// A part's shape on its own, in its unit box; false for an unknown name.
bool partShape(Mesh& m, const std::string& shape) {
    // The names must match partShapes(): unitPart() builds every name listed there without looking
    // at the result, and setParts() then reads the shape's first sub-mesh, which a name with no
    // branch here would not have.
    if (shape == "Box") cube(m);
    else if (shape == "Sphere") partSphere(m);
    else if (shape == "Capsule") partCapsule(m);
    else if (shape == "Cylinder") partTube(m, 0.5f);
    else if (shape == "Cone") partTube(m, 0);
    else if (shape == "Wedge") partWedge(m);
    else return false;
    return true;
}

// The unit shapes, built once: every model is made of the same few, and a fresh game host
// (each test, each soak round) builds every model again.
const Mesh* unitPart(const std::string& shape) {
    // Built on the first call, which C++ guards against concurrent threads, and never freed, so
    // the pointers returned stay valid until the program ends. Callers only read the shapes; the
    // placed copies are made in setParts().
    static const auto* shapes = [] {
        auto* made = new std::map<std::string, Mesh, std::less<>>;
        for (const std::string& name : Mesh::partShapes()) partShape((*made)[name], name);
        return made;
    }();
    auto it = shapes->find(shape);
    return it == shapes->end() ? nullptr : &it->second;
}

void plane(Mesh& m) {
    constexpr int kCells = 10;
    Builder b{m, {}};
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            b.vertex({static_cast<float>(x) - 5, 0, static_cast<float>(z) - 5}, Vector3::up(),
                     {static_cast<float>(x) / kCells, static_cast<float>(z) / kCells});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // A row holds 11 vertices for 10 cells, so the vertex above `a` is a + 11. The first
            // cell uses 0, 1, 12 and 11.
            int32_t a = z * (kCells + 1) + x;
            b.quad(a, a + 1, a + kCells + 2, a + kCells + 1, Vector3::up());
        }
    b.finish();
}

void quadMesh(Mesh& m) {
    Builder b{m, {}};
    // The quad faces -z, towards a viewer who looks along +z. The corners below run the other way
    // round, so triangle() swaps them.
    Vector3 n = Vector3::back();
    int32_t i0 = b.vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    int32_t i1 = b.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    int32_t i2 = b.vertex({0.5f, 0.5f, 0}, n, {1, 1});
    int32_t i3 = b.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.quad(i0, i1, i2, i3, n);
    b.finish();
}

// Negative for a transform that mirrors, which turns a triangle's winding around.
float determinant3x3(const Matrix4x4& transform) {
    // Only the upper left 3x3 block counts, as moving an object cannot mirror it. A scale of (-1,
    // 1, 1) gives -1, while (-1, -1, 1) gives 1: two mirrorings make a rotation.
    const auto& t = transform.m;
    return t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) - t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
           t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
}

// The caller must make sure that i + 2 is inside `idx`; only the values of the three indices are
// checked here.
bool validTriangle(const std::vector<int32_t>& idx, size_t i, size_t vertexCount) {
    for (size_t k = i; k < i + 3; ++k)
        if (idx[k] < 0 || static_cast<size_t>(idx[k]) >= vertexCount) return false;
    return true;
}
}  // namespace

// Joins the sub-meshes in order into one list, which loses the borders between them. Passing the
// result back to setTriangles() therefore leaves a single sub-mesh.
std::vector<int32_t> Mesh::triangles() const {
    std::vector<int32_t> all;
    for (const auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::setTriangles(std::vector<int32_t> indices) { subMeshes = {std::move(indices)}; }

// Goes through all vertices on each call, including those no triangle uses; nothing is cached, so
// edits to the public arrays need no notice.
Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (Vector3 v : vertices) {
        lo = Vector3::min(lo, v);
        hi = Vector3::max(hi, v);
    }
    return Bounds::fromMinMax(lo, hi);
}

// Members are copied one by one, so a field added to the class has to be added here too. The
// skeleton is shared with the original, not duplicated; setBones() puts a new one in place rather
// than editing it, so neither mesh can change the other's.
std::shared_ptr<Mesh> Mesh::copy() const {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->vertices = vertices;
    m->normals = normals;
    m->uv = uv;
    m->colors = colors;
    m->subMeshes = subMeshes;
    m->primitive_ = primitive_;
    m->parts_ = parts_;
    m->skeleton = skeleton;
    m->boneIndices = boneIndices;
    m->partVertices_ = partVertices_;
    m->bones_ = bones_;
    m->boneProblem_ = boneProblem_;
    return m;
}

void Mesh::recalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (const auto& s : subMeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            if (!validTriangle(s, i, vertices.size())) continue;
            Vector3 a = vertices[s[i]], b = vertices[s[i + 1]], c = vertices[s[i + 2]];
            // Left unnormalised on purpose of the sum below: its length grows with the triangle's
            // area, so large faces weigh more in a shared vertex's normal. Vertices that are split
            // at an edge are summed apart and keep the edge hard.
            Vector3 n = Vector3::cross(b - a, c - a);
            for (size_t k = i; k < i + 3; ++k) normals[s[k]] += n;
        }
    for (Vector3& n : normals) n = n.normalized();
}

// Gives at most one entry, the first fault found, or an empty list. The size limits come first, so
// an oversized model is refused before the loops that go through its parts and vertices.
std::vector<std::string> Mesh::problems() const {
    if (parts_.size() > kMaxParts)
        return {std::to_string(parts_.size()) + " parts, more than the " + std::to_string(kMaxParts) +
                " a model may have"};
    if (vertices.size() > kMaxVertices)
        return {std::to_string(vertices.size()) + " vertices, more than the " + std::to_string(kMaxVertices) +
                " a mesh may have"};
    if (!boneProblem_.empty()) return {"bones: " + boneProblem_};
    // A part without a bone name is valid and follows bone 0, so only names that were given are
    // looked up.
    if (skeleton)
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!parts_[i].bone.empty() && skeleton->find(parts_[i].bone) < 0)
                return {"part " + std::to_string(i) + ": unknown bone '" + parts_[i].bone + "'"};
    if (skeleton && !boneIndices.empty()) {
        if (boneIndices.size() != vertices.size())
            return {std::to_string(boneIndices.size()) + " bone indices for " + std::to_string(vertices.size()) +
                    " vertices"};
        for (size_t i = 0; i < boneIndices.size(); ++i)
            if (boneIndices[i] >= skeleton->size())
                return {"vertex " + std::to_string(i) + ": bone index " + std::to_string(boneIndices[i]) +
                        " is out of range (" + std::to_string(skeleton->size()) + " bones)"};
    }
    return {};
}

// The full check, giving the first fault as text or an empty string for a usable mesh. It starts
// with problems(), then adds the checks that need every part and every index looked at.
std::string Mesh::problem() const {
    if (std::vector<std::string> tooBig = problems(); !tooBig.empty()) return tooBig.front();
    for (size_t i = 0; i < parts_.size(); ++i) {
        const MeshPart& p = parts_[i];
        const auto& shapes = partShapes();
        // setParts() leaves out a part with an unknown shape or a bad slot without a word; these
        // two checks are where it gets named.
        if (std::find(shapes.begin(), shapes.end(), p.shape) == shapes.end()) {
            std::string known;
            for (const auto& n : shapes) known += (known.empty() ? "" : ", ") + n;
            return "part " + std::to_string(i) + ": unknown shape '" + p.shape + "' (expected " + known + ")";
        }
        if (p.slot < 0 || p.slot >= kMaxSlots)
            return "part " + std::to_string(i) + ": slot " + std::to_string(p.slot) + " is out of range (0 to " +
                   std::to_string(kMaxSlots - 1) + ")";
    }
    // Each known primitive produces vertices, so a stored name beside an empty vertex array means
    // makePrimitive() did not recognise it.
    if (!primitive_.empty() && vertices.empty()) {
        std::string known;
        for (const auto& n : primitiveNames()) known += (known.empty() ? "" : ", ") + n;
        return "unknown primitive '" + primitive_ + "' (expected " + known + ")";
    }
    // Normals, texture coordinates and colours may each be absent; once present, there must be one
    // for every vertex.
    if (!normals.empty() && normals.size() != vertices.size())
        return std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " texture coordinates for " + std::to_string(vertices.size()) + " vertices";
    if (!colors.empty() && colors.size() != vertices.size())
        return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) + " vertices";
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const auto& idx = subMeshes[s];
        std::string where = subMeshes.size() > 1 ? "sub-mesh " + std::to_string(s) + ": " : "";
        if (idx.size() % 3 != 0)
            return where + std::to_string(idx.size()) + " triangle indices are not whole triangles";
        for (int32_t i : idx)
            if (i < 0 || static_cast<size_t>(i) >= vertices.size())
                return where + "triangle index " + std::to_string(i) + " is out of range (" +
                       std::to_string(vertices.size()) + " vertices)";
    }
    return {};
}

const std::vector<std::string>& Mesh::primitiveNames() {
    static const std::vector<std::string> names = {"Cube", "Sphere", "Capsule", "Plane", "Quad"};
    return names;
}

// The name is stored before it is looked up, so an unknown one leaves an empty mesh that problem()
// can explain. A list of parts is dropped, as the geometry no longer comes from it.
bool Mesh::makePrimitive(const std::string& n) {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    subMeshes.clear();
    parts_.clear();
    primitive_ = n;
    if (n == "Cube") cube(*this);
    else if (n == "Sphere") sphere(*this);
    else if (n == "Capsule") capsule(*this);
    else if (n == "Plane") plane(*this);
    else if (n == "Quad") quadMesh(*this);
    else return false;
    return true;
}

const std::vector<std::string>& Mesh::partShapes() {
    static const std::vector<std::string> names = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Wedge"};
    return names;
}

void Mesh::setParts(std::vector<MeshPart> parts) {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    subMeshes.clear();
    primitive_.clear();
    parts_ = std::move(parts);
    partVertices_.clear();
    boneIndices.clear();
    // Too many parts build nothing, but the list is kept so that problems() can report its size.
    if (parts_.size() > kMaxParts) return;
    // The number of sub-meshes is the highest valid slot plus one, so that a sub-mesh's index
    // equals its slot. Slots 0 and 2 give three sub-meshes, the middle one empty.
    int slots = 0;
    for (const MeshPart& p : parts_)
        if (p.slot >= 0 && p.slot < kMaxSlots) slots = std::max(slots, p.slot + 1);
    subMeshes.resize(static_cast<size_t>(slots));
    size_t count = 0;
    for (const MeshPart& p : parts_)
        if (const Mesh* shape = unitPart(p.shape)) count += shape->vertices.size();
    vertices.reserve(count);
    normals.reserve(count);
    uv.reserve(count);
    colors.reserve(count);
    for (const MeshPart& p : parts_) {
        // Noted before the check below can skip the part, so that entry i belongs to part i; a
        // skipped part just has an empty range. With the closing entry added after the loop, two
        // boxes give 0, 24, 48.
        partVertices_.push_back(vertices.size());
        const Mesh* unit = unitPart(p.shape);
        if (p.slot < 0 || p.slot >= kMaxSlots || !unit) continue;
        const Mesh& shape = *unit;
        Matrix4x4 place = Matrix4x4::trs(p.position, Quaternion::euler(p.rotation), p.scale);
        // Normals need the inverse transpose to stay perpendicular to the surface when the scale
        // differs between axes; moving them with `place` itself would tilt them.
        Matrix4x4 normalMatrix = place.inverse().transpose();
        // A mirroring scale turns the winding around; swap two corners to keep the fronts.
        const bool mirrored = determinant3x3(place) < 0;
        auto base = static_cast<int32_t>(vertices.size());
        for (size_t i = 0; i < shape.vertices.size(); ++i) {
            vertices.push_back(place.multiplyPoint3x4(shape.vertices[i]));
            normals.push_back(normalMatrix.multiplyVector(shape.normals[i]).normalized());
            uv.push_back(shape.uv[i]);
            colors.push_back(p.color);
        }
        auto& tris = subMeshes[static_cast<size_t>(p.slot)];
        // The shape's indices count from its own first vertex, so `base` is added to each. For a
        // second box, base is 24 and its index 3 becomes 27.
        const auto& s = shape.subMeshes[0];
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            if (mirrored) tris.insert(tris.end(), {base + s[i], base + s[i + 2], base + s[i + 1]});
            else tris.insert(tris.end(), {base + s[i], base + s[i + 1], base + s[i + 2]});
        }
    }
    partVertices_.push_back(vertices.size());
    // Has to come last, since it needs the final vertex count and the complete list of part
    // ranges.
    assignBones();
}

// Builds the skeleton anew from the list. If the list is refused there is no skeleton and the
// reason stays in boneProblem_ for problems(); an empty list simply removes the skeleton.
void Mesh::setBones(std::vector<BoneDesc> bones) {
    bones_ = std::move(bones);
    boneProblem_.clear();
    skeleton.reset();
    if (!bones_.empty()) {
        Skeleton built = Skeleton::fromDescs(bones_, boneProblem_);
        if (boneProblem_.empty()) skeleton = std::make_shared<const Skeleton>(std::move(built));
    }
    assignBones();
}

// Called at the end of both setParts() and setBones(), and does nothing until both lists are
// there, so either may be set first.
void Mesh::assignBones() {
    if (parts_.empty() || bones_.empty()) return;
    // Every vertex starts on bone 0, which is what remains for parts whose bone is unknown and for
    // all parts when the skeleton was refused.
    boneIndices.assign(vertices.size(), 0);
    if (!skeleton) return;
    // The second condition matters after setParts() has turned down too many parts: the list is
    // kept but there are no ranges, and a later setBones() still gets here.
    for (size_t i = 0; i < parts_.size() && i + 1 < partVertices_.size(); ++i) {
        const int b = parts_[i].bone.empty() ? 0 : skeleton->find(parts_[i].bone);
        if (b < 0) continue;  // named by problems()
        // Part i owns the vertices from its own mark up to the next one. The cast keeps eight
        // bits, so only bone indices up to 255 come through unchanged.
        std::fill(boneIndices.begin() + static_cast<std::ptrdiff_t>(partVertices_[i]),
                  boneIndices.begin() + static_cast<std::ptrdiff_t>(partVertices_[i + 1]), static_cast<uint8_t>(b));
    }
}

// Gives null for a name makePrimitive() does not know, so callers must check before use.
std::shared_ptr<Mesh> Mesh::primitive(const std::string& n) {
    auto m = std::make_shared<Mesh>();
    if (!m->makePrimitive(n)) return nullptr;
    m->name = n;
    return m;
}

std::shared_ptr<Mesh> Mesh::combine(const std::vector<Piece>& pieces, std::string n) {
    auto out = std::make_shared<Mesh>();
    out->name = std::move(n);
    // Normals and texture coordinates are kept only if every piece has a full set, because a
    // partial array would no longer line up with the vertices. Colours need just one piece that
    // has them, as white can stand in for the rest.
    bool withNormals = true, withUv = true, withColours = false;
    for (const Piece& p : pieces)
        if (p.mesh) {
            withNormals = withNormals && p.mesh->normals.size() == p.mesh->vertices.size();
            withUv = withUv && p.mesh->uv.size() == p.mesh->vertices.size();
            withColours = withColours || !p.mesh->colors.empty();
        }
    std::vector<int32_t> tris;
    for (const Piece& p : pieces) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        auto base = static_cast<int32_t>(out->vertices.size());
        Matrix4x4 normalMatrix = p.transform.inverse().transpose();
        // A mirroring transform turns the winding around; swap two corners to keep the fronts.
        const bool mirrored = determinant3x3(p.transform) < 0;
        // Offsets of the second and third corner within a triangle: 1 and 2 normally, 2 and 1 when
        // mirrored.
        int second = mirrored ? 2 : 1, third = mirrored ? 1 : 2;
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            out->vertices.push_back(p.transform.multiplyPoint3x4(m.vertices[i]));
            if (withNormals) out->normals.push_back(normalMatrix.multiplyVector(m.normals[i]).normalized());
            if (withUv) out->uv.push_back(m.uv[i]);
            // Pieces without colours show their material as it is: white.
            if (withColours) out->colors.push_back(i < m.colors.size() ? m.colors[i] : Color::white());
        }
        // All sub-meshes of all pieces end up in one list, so the result has a single sub-mesh.
        // Triangles with bad indices are dropped: in a piece of 24 vertices, index 30 plus `base`
        // could otherwise land on a vertex of the next piece.
        for (const auto& s : m.subMeshes)
            for (size_t i = 0; i + 2 < s.size(); i += 3)
                if (validTriangle(s, i, m.vertices.size()))
                    tris.insert(tris.end(), {base + s[i], base + s[i + second], base + s[i + third]});
    }
    out->subMeshes = {std::move(tris)};
    return out;
}

}  // namespace engine
