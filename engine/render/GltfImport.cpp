/*
 * Loads a glTF file, text or binary, into one mesh with its materials' names, its skeleton and its
 * bone clips, mirroring x on the way. importGltf reads the bytes and checks the JSON and its
 * buffer URIs before tinygltf parses them, then Importer walks the model: skeleton first, because
 * the vertices and the clips are numbered by the bone order it sets up. Accessor data passes
 * through Reader, which checks ranges before it touches a buffer. Reader and Importer write to one
 * fault string, where the first message stays, and importGltf puts the file's name in front of it.
 */
#include "engine/render/GltfImport.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// 64 MiB, or 67,108,864 bytes. The limit also keeps the size within the unsigned int that
// tinygltf's load calls take.
constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;

// Textures are not drawn: images are accepted without decoding.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success lets the load go on; false would make tinygltf reject a model for its
    // textures.
    return true;
}

// Handedness: mirror x.
Vector3 point(const float* p) { return {-p[0], p[1], p[2]}; }
// Under a mirrored x a rotation keeps the x part of its axis and reverses y and z: a quarter turn
// about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), while a turn about x stays as it
// is. Normalizing takes out the rounding of keys stored as integers.
Quaternion turn(const float* q) { return Quaternion{q[0], -q[1], -q[2], q[3]}.normalized(); }

// Copies accessor data out of the model's buffers. Both public reads call check() first, and at(),
// raw() and component() rely on it, as they test no bounds themselves. The model and the fault
// string are only referenced, so they must outlive the reader.
class Reader {
public:
    Reader(const tinygltf::Model& m, std::string& fault) : m_(m), fault_(fault) {}

    // The accessor's elements as floats (normalized integers scaled, others converted),
    // `components` per element; false with the fault set when its bytes are not all there.
    bool floats(int index, int type, std::vector<float>& out, int& components, const std::string& what) {
        const tinygltf::Accessor* a = check(index, what);
        if (!a) return false;
        // The exact type is required because callers index the flat result by a fixed width, such
        // as three floats per position.
        if (a->type != type) return fail(what + ": accessor " + std::to_string(index) + " has the wrong element type");
        components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type));
        out.resize(a->count * static_cast<size_t>(components));
        for (size_t i = 0; i < a->count; ++i)
            for (int c = 0; c < components; ++c) out[i * components + c] = component(*a, i, c);
        return true;
    }
    // Gives the stored integers without scaling, even for a normalized accessor. The element type
    // is not tested here, only reported through `components`, so a caller that needs a certain
    // width checks the length of the result.
    bool integers(int index, std::vector<uint32_t>& out, int& components, const std::string& what) {
        const tinygltf::Accessor* a = check(index, what);
        if (!a) return false;
        if (a->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
            return fail(what + ": accessor " + std::to_string(index) + " holds floats, not indices");
        components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type));
        out.resize(a->count * static_cast<size_t>(components));
        for (size_t i = 0; i < a->count; ++i)
            for (int c = 0; c < components; ++c) out[i * components + c] = static_cast<uint32_t>(raw(*a, i, c));
        return true;
    }

private:
    // Keeps the first message, which is the one closest to the cause. When reading WEIGHTS_0
    // fails, for instance, the caller's broader message comes second and is dropped.
    bool fail(const std::string& why) {
        if (fault_.empty()) fault_ = why;
        return false;
    }
    // Follows accessor, buffer view and buffer, testing each index before it is used, and returns
    // null with the fault set when a link is broken. In the returns, the comma operator records
    // the fault and then yields null.
    const tinygltf::Accessor* check(int index, const std::string& what) {
        if (index < 0 || static_cast<size_t>(index) >= m_.accessors.size())
            return fail(what + ": accessor " + std::to_string(index) + " does not exist"), nullptr;
        const tinygltf::Accessor& a = m_.accessors[static_cast<size_t>(index)];
        const std::string name = what + ": accessor " + std::to_string(index);
        if (a.sparse.isSparse) return fail(name + ": sparse accessors are not supported"), nullptr;
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m_.bufferViews.size())
            return fail(name + ": buffer view " + std::to_string(a.bufferView) + " does not exist"), nullptr;
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= m_.buffers.size())
            return fail(name + ": buffer " + std::to_string(v.buffer) + " is missing"), nullptr;
        const size_t bufferBytes = m_.buffers[static_cast<size_t>(v.buffer)].data.size();
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        const int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        // Tested while still signed: an unknown type gives a negative size, which would turn into
        // a huge one when cast to size_t.
        if (size <= 0 || n <= 0) return fail(name + ": unknown component or element type"), nullptr;
        const size_t element = static_cast<size_t>(size) * static_cast<size_t>(n);
        // A byteStride of 0 means the elements are packed: float VEC3 positions then lie 12 bytes
        // apart, while interleaved with normals they would have a stride of 24.
        const size_t stride = v.byteStride ? v.byteStride : element;
        if (stride < element) return fail(name + ": its stride is shorter than an element"), nullptr;
        // The offset is tested first so that the subtraction cannot wrap; adding offset and length
        // instead could overflow and pass.
        if (v.byteOffset > bufferBytes || v.byteLength > bufferBytes - v.byteOffset)
            return fail(name + ": buffer view " + std::to_string(a.bufferView) + " runs past the end of buffer " +
                        std::to_string(v.buffer)), nullptr;
        // An empty accessor is valid and must leave here, as count - 1 below would wrap around.
        if (a.count == 0) return &a;
        // The last element needs only its own bytes, not a full stride: three 12-byte elements at
        // stride 24 take 2 * 24 + 12 = 60 bytes. The first test keeps that product from
        // overflowing.
        if (a.count > (SIZE_MAX - element) / stride || a.byteOffset > v.byteLength ||
            (a.count - 1) * stride + element > v.byteLength - a.byteOffset)
            return fail(name + ": its " + std::to_string(a.count) + " elements run past the end of buffer view " +
                        std::to_string(a.bufferView)), nullptr;
        return &a;
    }
    // Sums the view's offset, the accessor's offset, i strides and c components. In packed float
    // VEC3 data, element 2, component 1 lies 2 * 12 + 4 = 28 bytes past the accessor's start.
    const unsigned char* at(const tinygltf::Accessor& a, size_t i, int c) const {
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<size_t>(a.bufferView)];
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        const size_t element = static_cast<size_t>(size) * tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const size_t stride = v.byteStride ? v.byteStride : element;
        return m_.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset + i * stride +
               static_cast<size_t>(c) * static_cast<size_t>(size);
    }
    // A double holds each of these types exactly, so one function serves both indices and floats.
    // memcpy is used because the address need not be aligned for the type.
    double raw(const tinygltf::Accessor& a, size_t i, int c) const {
        const unsigned char* p = at(a, i, c);
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: return static_cast<int8_t>(*p);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_SHORT: { int16_t v; std::memcpy(&v, p, 2); return v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return v; }
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float v; std::memcpy(&v, p, 4); return v; }
            default: return 0;
        }
    }
    float component(const tinygltf::Accessor& a, size_t i, int c) const {
        double v = raw(a, i, c);
        // Signed types have one more negative step than positive ones, hence the clamp: the byte
        // -128 gives -1.008 and becomes -1. Unsigned 255 gives 1.
        if (a.normalized) {
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_BYTE: return std::max(static_cast<float>(v) / 127.0f, -1.0f);
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(v) / 255.0f;
                case TINYGLTF_COMPONENT_TYPE_SHORT: return std::max(static_cast<float>(v) / 32767.0f, -1.0f);
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return static_cast<float>(v) / 65535.0f;
                default: break;
            }
        }
        return static_cast<float>(v);
    }

    const tinygltf::Model& m_;
    std::string& fault_;
};

// Buffer URIs may only name data in the file or files beside it.
std::string uriProblem(const nlohmann::json& doc) {
    // An empty result means no objection. JSON of another shape also passes here and is left for
    // tinygltf to judge.
    if (!doc.is_object() || !doc.contains("buffers") || !doc["buffers"].is_array()) return {};
    const auto& buffers = doc["buffers"];
    for (size_t i = 0; i < buffers.size(); ++i) {
        // A buffer without a uri has nothing to check; in a .glb that is how the binary chunk is
        // named.
        if (!buffers[i].is_object() || !buffers[i].contains("uri") || !buffers[i]["uri"].is_string()) continue;
        const std::string uri = buffers[i]["uri"].get<std::string>();
        if (uri.rfind("data:", 0) == 0) continue;
        // Refuses parent folders, schemes and drive letters, backslashes, absolute paths and
        // percent escapes, which could spell any of those. "body.bin" and "parts/body.bin" pass;
        // ".." is refused wherever it stands, even inside a name.
        if (uri.empty() || uri.find("..") != std::string::npos || uri.find(':') != std::string::npos ||
            uri.find('\\') != std::string::npos || uri[0] == '/' || uri.find('%') != std::string::npos)
            return "buffer " + std::to_string(i) + ": uri '" + uri.substr(0, 80) + "' leaves the model's folder";
    }
    return {};
}

// Asks for the size before opening the file, so an oversized one is turned down without being
// loaded. `why` is set only on failure.
bool readAll(const std::filesystem::path& file, std::string& out, std::string& why) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return why = "cannot be read", false;
    if (size > kMaxFileBytes) return why = std::to_string(size) + " bytes, more than a model may have", false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A .glb starts with a 12-byte header, followed by the first chunk's length at byte 12, its type
// at 16 and its data at 20. That first chunk has to be the JSON one.
bool jsonOfGlb(const std::string& bytes, std::string& json) {
    // Besides covering the fixed fields, this keeps size() - 20 below from wrapping.
    if (bytes.size() < 20) return false;
    uint32_t length = 0, type = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    std::memcpy(&type, bytes.data() + 16, 4);
    if (type != 0x4E4F534Au || length > bytes.size() - 20) return false;
    json = bytes.substr(20, length);
    return true;
}

// Converts a parsed model in one run(). skeleton() fills boneOfJoint_ and jointNodes_, which
// primitives() and animation() read; for a model without a skin both stay empty, so the vertices
// get no bones and the clips no tracks.
class Importer {
public:
    Importer(const tinygltf::Model& m, std::string& fault) : m_(m), fault_(fault), read_(m, fault) {}

    // Writes into `out` as it goes, so a false return can leave it half filled; importGltf clears
    // it then.
    bool run(GltfImport& out) {
        for (const std::string& e : m_.extensionsRequired) return fail("extension '" + e + "' is required and not supported");
        int meshIndex = -1, skinIndex = -1;
        // Takes the first node that has both a mesh and a skin, or else mesh 0 without a skeleton.
        // Other meshes are not imported, and the node's own transform is not applied.
        for (const tinygltf::Node& n : m_.nodes)
            if (n.mesh >= 0 && n.skin >= 0) {
                meshIndex = n.mesh;
                skinIndex = n.skin;
                break;
            }
        if (meshIndex < 0 && !m_.meshes.empty()) meshIndex = 0;
        if (meshIndex < 0 || static_cast<size_t>(meshIndex) >= m_.meshes.size()) return fail("no mesh");
        auto mesh = std::make_shared<Mesh>();
        // Must come before primitives(), which writes bone indices only when mesh.skeleton is set
        // and maps joints through boneOfJoint_.
        if (skinIndex >= 0 && !skeleton(skinIndex, *mesh)) return false;
        if (!primitives(m_.meshes[static_cast<size_t>(meshIndex)], meshIndex, *mesh, out.materials)) return false;
        if (std::string p = mesh->problem(); !p.empty()) return fail("mesh " + std::to_string(meshIndex) + ": " + p);
        out.mesh = mesh;
        for (size_t a = 0; a < m_.animations.size(); ++a) {
            auto clip = std::make_shared<AnimationClip>();
            if (!animation(a, *clip)) return false;
            out.clips.push_back(clip);
        }
        return true;
    }

private:
    bool fail(const std::string& why) {
        if (fault_.empty()) fault_ = why;
        return false;
    }

    // Joints ordered parents first; each joint's parent is its nearest ancestor among them.
    bool skeleton(int skinIndex, Mesh& mesh) {
        const tinygltf::Skin& skin = m_.skins[static_cast<size_t>(skinIndex)];
        const std::string where = "skin " + std::to_string(skinIndex);
        // Bone numbers are stored per vertex as uint8_t, so kMaxBones cannot go above 256 without
        // changing that type too.
        if (skin.joints.empty() || skin.joints.size() > Skeleton::kMaxBones)
            return fail(where + ": " + std::to_string(skin.joints.size()) + " joints (1 to " +
                        std::to_string(Skeleton::kMaxBones) + " supported)");
        // glTF lists only children, so the links are turned round here; -1 marks a node without a
        // parent.
        std::vector<int> parentOf(m_.nodes.size(), -1);
        for (size_t n = 0; n < m_.nodes.size(); ++n)
            for (int c : m_.nodes[n].children) {
                if (c < 0 || static_cast<size_t>(c) >= m_.nodes.size())
                    return fail("node " + std::to_string(n) + ": child " + std::to_string(c) + " does not exist");
                parentOf[static_cast<size_t>(c)] = static_cast<int>(n);
            }
        std::map<int, int> jointOf;  // node -> joint index in the skin
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            const int n = skin.joints[j];
            if (n < 0 || static_cast<size_t>(n) >= m_.nodes.size())
                return fail(where + ": joint " + std::to_string(j) + " names node " + std::to_string(n) + ", which does not exist");
            jointOf[n] = static_cast<int>(j);
        }
        // Climbs past nodes that are not joints and returns a skin joint number, not a bone
        // number, or -1 for a root. If a plain helper node sits between hips and spine, the
        // spine's parent is still the hips. The guard ends the climb if the nodes form a loop.
        auto jointParent = [&](int node) {
            for (int p = parentOf[static_cast<size_t>(node)], guard = 0; p >= 0 && guard < 1024;
                 p = parentOf[static_cast<size_t>(p)], ++guard)
                if (jointOf.count(p)) return jointOf[p];
            return -1;
        };
        // Counts all ancestors, joints or not. That is enough for sorting, since a parent is less
        // deep than its child, and the cap again stops a loop.
        auto depth = [&](int node) {
            int d = 0;
            for (int p = parentOf[static_cast<size_t>(node)]; p >= 0 && d < 1024; p = parentOf[static_cast<size_t>(p)]) ++d;
            return d;
        };
        std::vector<int> order(skin.joints.size());
        for (size_t j = 0; j < order.size(); ++j) order[j] = static_cast<int>(j);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return depth(skin.joints[static_cast<size_t>(a)]) < depth(skin.joints[static_cast<size_t>(b)]); });
        // The inverse of `order`: `order` goes from bone to skin joint, this from skin joint to
        // bone. Joints with depths 2, 0, 1 give the order {1, 2, 0} and boneOfJoint_ {2, 0, 1}.
        boneOfJoint_.assign(skin.joints.size(), -1);
        for (size_t b = 0; b < order.size(); ++b) boneOfJoint_[static_cast<size_t>(order[b])] = static_cast<int>(b);
        std::vector<float> inverse;
        int components = 0;
        if (skin.inverseBindMatrices >= 0) {
            if (!read_.floats(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, inverse, components, where + ": inverse bind matrices"))
                return false;
            // Sixteen floats per joint are needed; surplus matrices are accepted and ignored.
            if (inverse.size() < skin.joints.size() * 16)
                return fail(where + ": " + std::to_string(inverse.size() / 16) + " inverse bind matrices for " +
                            std::to_string(skin.joints.size()) + " joints");
        }
        Skeleton s;
        // Runs in bone order, so a parent's entry is already in the lists when its child refers to
        // it.
        for (int j : order) {
            const tinygltf::Node& node = m_.nodes[static_cast<size_t>(skin.joints[static_cast<size_t>(j)])];
            if (!node.matrix.empty())
                return fail("node " + std::to_string(skin.joints[static_cast<size_t>(j)]) +
                            ": a joint placed by a matrix is not supported (give translation and rotation)");
            BoneTransform rest;
            if (node.translation.size() == 3) {
                const float t[3] = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
                rest.translation = point(t);
            }
            if (node.rotation.size() == 4) {
                const float q[4] = {float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]), float(node.rotation[3])};
                rest.rotation = turn(q);
            }
            const int parentJoint = jointParent(skin.joints[static_cast<size_t>(j)]);
            s.names.push_back(node.name.empty() ? "joint " + std::to_string(j) : node.name);
            // jointParent gives a skin joint number, which has to be translated to the bone number
            // the skeleton uses.
            s.parents.push_back(static_cast<int16_t>(parentJoint < 0 ? -1 : boneOfJoint_[static_cast<size_t>(parentJoint)]));
            s.rest.push_back(rest);
            jointNodes_[skin.joints[static_cast<size_t>(j)]] = static_cast<int>(s.names.size() - 1);
        }
        // Has to precede the loop below, which overwrites entries of inverseBind by index and adds
        // none. Without matrices in the file this bind pose stands.
        s.bindAtRest();
        if (!inverse.empty())
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                Matrix4x4 m;
                // glTF stores matrices column by column, so row r, column c is at c * 4 + r: the x
                // translation, row 0 and column 3, is float 12.
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c) m.m[r][c] = inverse[j * 16 + static_cast<size_t>(c * 4 + r)];
                // Mirrored on both sides: S * M * S with S = diag(-1, 1, 1, 1).
                for (int k = 0; k < 4; ++k) {
                    // Negates row 0 and column 0. The corner m[0][0] is in both, so it changes
                    // sign twice and keeps its value.
                    m.m[0][k] = -m.m[0][k];
                    m.m[k][0] = -m.m[k][0];
                }
                // The file's matrices follow the skin's joint order, the skeleton's its bone
                // order.
                s.inverseBind[static_cast<size_t>(boneOfJoint_[j])] = m;
            }
        if (std::string p = s.problem(); !p.empty()) return fail(where + ": " + p);
        mesh.skeleton = std::make_shared<const Skeleton>(std::move(s));
        return true;
    }

    // Appends all primitives to one vertex list. Each adds one sub-mesh and one entry in
    // `materials`, empty if it has no material, so the two lists stay in step.
    bool primitives(const tinygltf::Mesh& gm, int meshIndex, Mesh& mesh, std::vector<std::string>& materials) {
        for (size_t p = 0; p < gm.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = gm.primitives[p];
            const std::string where = "mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p);
            // tinygltf leaves mode at -1 when it is not set, and that is taken as triangles, the
            // glTF default.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                return fail(where + ": mode " + std::to_string(prim.mode) + " is not supported (triangles only)");
            if (!prim.targets.empty()) return fail(where + ": morph targets are not supported");
            auto attribute = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            std::vector<float> pos, nrm, uv, joints, weights;
            int n = 0;
            if (attribute("POSITION") < 0) return fail(where + ": no POSITION");
            if (!read_.floats(attribute("POSITION"), TINYGLTF_TYPE_VEC3, pos, n, where + " POSITION")) return false;
            const size_t count = pos.size() / 3;
            if (mesh.vertices.size() + count > Mesh::kMaxVertices) return fail(where + ": too many vertices");
            if (attribute("NORMAL") >= 0 && !read_.floats(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, nrm, n, where + " NORMAL"))
                return false;
            if (attribute("TEXCOORD_0") >= 0 &&
                !read_.floats(attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, uv, n, where + " TEXCOORD_0"))
                return false;
            std::vector<uint32_t> jointIds;
            if (mesh.skeleton && attribute("JOINTS_0") >= 0) {
                if (!read_.integers(attribute("JOINTS_0"), jointIds, n, where + " JOINTS_0")) return false;
                if (attribute("WEIGHTS_0") < 0 ||
                    !read_.floats(attribute("WEIGHTS_0"), TINYGLTF_TYPE_VEC4, weights, n, where + " WEIGHTS_0"))
                    return fail(where + ": JOINTS_0 without WEIGHTS_0");
            }
            for (auto* v : {&nrm, &uv})
                if (!v->empty() && v->size() / (v == &uv ? 2 : 3) != count)
                    return fail(where + ": attributes of different lengths");
            // Also catches a JOINTS_0 that is not VEC4, as integers() accepts any element type.
            if (!jointIds.empty() && (jointIds.size() != count * 4 || weights.size() != count * 4))
                return fail(where + ": JOINTS_0 or WEIGHTS_0 of a different length");
            Color colour = Color::white();
            std::string materialName;
            if (prim.material >= 0) {
                if (static_cast<size_t>(prim.material) >= m_.materials.size())
                    return fail(where + ": material " + std::to_string(prim.material) + " does not exist");
                const tinygltf::Material& mat = m_.materials[static_cast<size_t>(prim.material)];
                const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
                // The material's base colour is written into every vertex of the primitive;
                // without a material the vertices stay white.
                if (f.size() == 4) colour = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
                materialName = mat.name.empty() ? "material " + std::to_string(prim.material) : mat.name;
            }
            // A primitive's indices start at 0 for its own vertices. If 24 vertices are already in
            // the mesh, its index 5 becomes 29.
            const auto base = static_cast<uint32_t>(mesh.vertices.size());
            for (size_t i = 0; i < count; ++i) {
                mesh.vertices.push_back(point(&pos[i * 3]));
                if (!nrm.empty()) mesh.normals.push_back(point(&nrm[i * 3]));
                // glTF measures v from the top of the image, so it is flipped: 0.25 becomes 0.75.
                // Vertices without coordinates get a default entry to keep uv as long as vertices.
                mesh.uv.push_back(uv.empty() ? Vector2{} : Vector2{uv[i * 2], 1.0f - uv[i * 2 + 1]});
                mesh.colors.push_back(colour);
                if (mesh.skeleton) {
                    // Each vertex follows a single bone, the one with the largest weight, and the
                    // first of equals: weights 0.2, 0.5, 0.3, 0 pick slot 1. In a skinned mesh, a
                    // primitive without JOINTS_0 follows joint 0.
                    size_t heaviest = 0;
                    for (size_t k = 1; k < 4 && !weights.empty(); ++k)
                        if (weights[i * 4 + k] > weights[i * 4 + heaviest]) heaviest = k;
                    uint32_t joint = jointIds.empty() ? 0 : jointIds[i * 4 + heaviest];
                    if (joint >= boneOfJoint_.size())
                        return fail(where + ": vertex " + std::to_string(i) + " names joint " + std::to_string(joint) +
                                    ", out of range (" + std::to_string(boneOfJoint_.size()) + " joints)");
                    mesh.boneIndices.push_back(static_cast<uint8_t>(boneOfJoint_[joint]));
                }
            }
            // A difference means an earlier primitive had no normals, so these would no longer
            // line up with their vertices.
            if (!nrm.empty() && mesh.normals.size() != mesh.vertices.size())
                return fail(where + ": some primitives have normals and others not");
            std::vector<uint32_t> idx;
            if (prim.indices >= 0) {
                if (!read_.integers(prim.indices, idx, n, where + " indices")) return false;
            } else {
                // Without indices the vertices are taken in order, three to a triangle.
                idx.resize(count);
                for (size_t i = 0; i < count; ++i) idx[i] = static_cast<uint32_t>(i);
            }
            std::vector<int32_t> tris;
            // One or two indices left over at the end are dropped: eight make two triangles. The
            // corner order is kept, so the mirrored x turns glTF's counter-clockwise front faces
            // into clockwise ones.
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                for (size_t k = 0; k < 3; ++k) {
                    // Compared with the primitive's own count before `base` is added, so an index
                    // cannot reach into another primitive's vertices.
                    if (idx[i + k] >= count)
                        return fail(where + ": index " + std::to_string(idx[i + k]) + " is out of range (" +
                                    std::to_string(count) + " vertices)");
                    tris.push_back(static_cast<int32_t>(base + idx[i + k]));
                }
            mesh.subMeshes.push_back(std::move(tris));
            materials.push_back(materialName);
        }
        // Done after the loop, when all triangles are known, and only if no primitive brought
        // normals.
        if (mesh.normals.empty()) mesh.recalculateNormals();
        return true;
    }

    // Gathers the channels into one track per bone, so a joint's rotation and translation keys
    // meet in the same BoneTrack, each with its own times.
    bool animation(size_t index, AnimationClip& clip) {
        const tinygltf::Animation& a = m_.animations[index];
        const std::string where = "animation " + std::to_string(index);
        clip.name = a.name.empty() ? where : a.name;
        clip.wrapMode = WrapMode::Default;  // a state that names it says whether it loops
        std::map<int, BoneTrack> tracks;  // by bone
        for (size_t c = 0; c < a.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = a.channels[c];
            const std::string at = where + " channel " + std::to_string(c);
            if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= a.samplers.size())
                return fail(at + ": sampler " + std::to_string(ch.sampler) + " does not exist");
            auto bone = jointNodes_.find(ch.target_node);
            if (bone == jointNodes_.end()) continue;  // moves no joint of the skin
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
            // Cubic splines store three values per key, which would not fit the one value per key
            // expected below.
            if (s.interpolation == "CUBICSPLINE") return fail(at + ": cubic spline keys are not supported");
            std::vector<float> times, values;
            int n = 0;
            if (!read_.floats(s.input, TINYGLTF_TYPE_SCALAR, times, n, at + " input")) return false;
            // Keys must be finite and may not go back in time; two keys at the same time are
            // allowed.
            for (size_t i = 0; i < times.size(); ++i)
                if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1]))
                    return fail(at + ": key " + std::to_string(i) + " comes before the key ahead of it");
            BoneTrack& t = tracks[bone->second];
            t.bone = m_.nodes[static_cast<size_t>(ch.target_node)].name.empty()
                         ? "joint " + std::to_string(bone->second)
                         : m_.nodes[static_cast<size_t>(ch.target_node)].name;
            if (ch.target_path == "rotation") {
                if (!read_.floats(s.output, TINYGLTF_TYPE_VEC4, values, n, at + " output")) return false;
                if (values.size() != times.size() * 4) return fail(at + ": as many values as keys expected");
                t.rotationTimes = times;
                // The same mirroring as for the rest pose, so keys and rest pose share one space.
                for (size_t i = 0; i < times.size(); ++i) t.rotations.push_back(turn(&values[i * 4]));
            } else if (ch.target_path == "translation") {
                if (!read_.floats(s.output, TINYGLTF_TYPE_VEC3, values, n, at + " output")) return false;
                if (values.size() != times.size() * 3) return fail(at + ": as many values as keys expected");
                t.translationTimes = times;
                for (size_t i = 0; i < times.size(); ++i) t.translations.push_back(point(&values[i * 3]));
            } else if (ch.target_path == "scale") {
                // Leaves before the length is updated, so scale keys do not make the clip longer.
                continue;  // rigid bones: scale keys are left out
            } else {
                return fail(at + ": animating '" + ch.target_path + "' is not supported");
            }
            // The clip ends with the latest key kept from any channel: rotation up to 1.2 and
            // translation up to 1.5 give 1.5.
            if (!times.empty()) clip.length = std::max(clip.length, times.back());
        }
        // The map is walked by key, so the tracks come out in bone order whatever order the
        // channels had.
        for (auto& [b, t] : tracks) clip.bones.push_back(std::move(t));
        return true;
    }

    const tinygltf::Model& m_;
    std::string& fault_;
    Reader read_;
    std::vector<int> boneOfJoint_;   // skin joint -> bone
    std::map<int, int> jointNodes_;  // node -> bone
};

}  // namespace

// `out` is emptied at the start and again if the import fails, so a false return leaves nothing
// half built; `error` is written only then.
bool importGltf(const std::filesystem::path& file, GltfImport& out, std::string& error) {
    out = {};
    std::string bytes, why;
    const std::string name = file.string();
    if (!readAll(file, bytes, why)) return error = name + ": " + why, false;
    // The first four bytes decide between binary and text; the file's extension plays no part.
    const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    std::string jsonText = bytes;
    if (binary && !jsonOfGlb(bytes, jsonText)) return error = name + ": a .glb without a JSON chunk", false;
    // Parsed without exceptions, so bad JSON gives a discarded value. This copy serves only the
    // URI check, which must come before the loader because tinygltf opens the buffer files itself.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return error = name + ": not valid JSON", false;
    if (std::string p = uriProblem(doc); !p.empty()) return error = name + ": " + p, false;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&skipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // Relative buffer URIs are resolved against the model's own folder.
    const std::string dir = file.parent_path().string();
    bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   static_cast<unsigned int>(bytes.size()), dir)
                     : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), dir);
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        return error = name + ": " + (err.empty() ? "cannot be read as glTF" : err), false;
    }
    std::string fault;
    Importer importer(model, fault);
    if (!importer.run(out)) {
        out = {};
        return error = name + ": " + fault, false;
    }
    // The mesh takes the file's name without its extension, so "fox.glb" gives "fox"; the name in
    // the glTF data is not used.
    out.mesh->name = file.stem().string();
    return true;
}

}  // namespace engine
