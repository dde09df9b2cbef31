// glTF import: a small skinned, animated model written here (two joints, a quad whose top
// follows the upper joint, a quarter turn about z over a second) loads into the engine's
// left-handed space and poses where it should; broken files are refused naming the file,
// the index and the fault.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseEvaluator.h"
#include "engine/render/GltfImport.h"
#include "engine/scene/ContentLibrary.h"

namespace engine {
namespace {

// Packs three bytes into 24 bits and writes them as four characters of six bits each. A last group
// of one byte ends in two '=' and one of two bytes in a single '='; the byte 'M' alone becomes
// "TQ==".
std::string base64(const std::string& in) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // The cast to uint8_t comes first because char may be signed: a byte of 0x80 or more would
        // otherwise widen with its upper bits set and spoil the other characters of the group.
        uint32_t v = uint32_t(uint8_t(in[i])) << 16;
        if (i + 1 < in.size()) v |= uint32_t(uint8_t(in[i + 1])) << 8;
        if (i + 2 < in.size()) v |= uint8_t(in[i + 2]);
        out += k[(v >> 18) & 63];
        out += k[(v >> 12) & 63];
        out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? k[v & 63] : '=';
    }
    return out;
}

// Appends the raw bytes of each value. The type is named at every call since it sets the width in
// the file, and the lists mix int and float literals that could not be deduced together. The bytes
// go in host order, which matches glTF's on a little-endian machine.
template <class T>
void put(std::string& b, std::initializer_list<T> values) {
    for (T v : values) b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Offsets of the buffer's parts.
constexpr int kPositions = 0, kJoints = 48, kWeights = 64, kIndices = 128, kTimes = 144, kTurns = 152, kBinds = 184,
              kBytes = 312;

// The skin lists the upper joint first (joint 0) and the root second (joint 1).
std::string buffer(uint8_t topJoint = 0) {
    // The parts are appended in the order of the offsets above, which are fixed numbers: a part
    // that changes its size moves all that follow, and the offsets and view lengths have to change
    // with it.
    std::string b;
    put<float>(b, {-0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 2, 0, -0.5f, 2, 0});  // a quad, two metres high
    // Four joint slots for each vertex. The lower two vertices follow joint 1, the root; the upper
    // two name topJoint first and the root second. A topJoint past the skin's list therefore shows
    // up first at vertex 2.
    put<uint8_t>(b, {1, 0, 0, 0, 1, 0, 0, 0, topJoint, 1, 0, 0, topJoint, 1, 0, 0});
    put<float>(b, {1, 0, 0, 0, 1, 0, 0, 0, 0.9f, 0.1f, 0, 0, 0.9f, 0.1f, 0, 0});
    // Six indices take 12 bytes, and the two zeros bring the part to 16 so that the key times
    // start at 144, a multiple of four. The view covers only the 12, so the padding is not read as
    // indices.
    put<uint16_t>(b, {0, 1, 2, 0, 2, 3, 0, 0});  // padded to four bytes
    put<float>(b, {0, 1});
    // A rotation of 90 degrees has the sine and cosine of 45 degrees as its z and w, and both are
    // the root of one half.
    const float s = std::sqrt(0.5f);
    put<float>(b, {0, 0, 0, 1, 0, 0, s, s});  // no turn, then a quarter turn about z
    // Matrices are stored column by column, so the move is in the last four numbers. It is -1 in
    // y, the inverse of the joint's place, and takes a vertex into the joint's own space.
    put<float>(b, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});  // the upper joint stands at y = 1
    put<float>(b, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    return b;
}

// Describes the buffer as a whole glTF document with the bytes embedded as a data URI. The tests
// that break it reach into these arrays by index, so the order of views, accessors and nodes
// matters to them.
nlohmann::json model(const std::string& data) {
    using nlohmann::json;
    auto view = [](int offset, int length) { return json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}}; };
    // In these lists, a list of pairs that each begin with a string becomes an object and other
    // lists become arrays, which is why a lone object needs one more pair of braces to be an
    // array's element.
    json doc = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", kBytes}, {"uri", "data:application/octet-stream;base64," + base64(data)}}}},
        {"bufferViews", {view(kPositions, 48), view(kJoints, 16), view(kWeights, 64), view(kIndices, 12), view(kTimes, 8),
                         view(kTurns, 32), view(kBinds, 128)}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}, {"min", {-0.5, 0, 0}}, {"max", {0.5, 2, 0}}},
          {{"bufferView", 1}, {"componentType", 5121}, {"count", 4}, {"type", "VEC4"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 4}, {"type", "VEC4"}},
          {{"bufferView", 3}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}},
          {{"bufferView", 4}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}, {"min", {0}}, {"max", {1}}},
          {{"bufferView", 5}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}},
          {{"bufferView", 6}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}}}},
        {"materials", {{{"name", "Coat"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.4, 0.2, 1}}}}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}, {"JOINTS_0", 1}, {"WEIGHTS_0", 2}}}, {"indices", 3}, {"material", 0}}}}}}},
        {"nodes",
         {{{"name", "Body"}, {"mesh", 0}, {"skin", 0}},
          {{"name", "Root"}, {"children", {2}}},
          {{"name", "Upper"}, {"translation", {0, 1, 0}}}}},
        {"skins", {{{"joints", {2, 1}}, {"inverseBindMatrices", 6}}}},  // listed child first
        {"animations",
         {{{"name", "bend"},
           {"samplers", {{{"input", 4}, {"output", 5}, {"interpolation", "LINEAR"}}}},
           {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}}}},
        {"scenes", {{{"nodes", {0, 1}}}}},
        {"scene", 0}};
    return doc;
}

// Gives each test a folder of its own and removes it afterwards with all that was written.
class Gltf : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("tendays-gltf-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller reads it. Folders named in the path must already exist.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

TEST_F(Gltf, ASkinnedAnimatedModelLoadsMirroredIntoOurSpaceAndPoses) {
    GltfImport in;
    std::string error;
    ASSERT_TRUE(importGltf(write("bender.gltf", model(buffer()).dump()), in, error)) << error;
    const Mesh& mesh = *in.mesh;
    EXPECT_EQ(mesh.name, "bender");
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[1], Vector3(-0.5f, 0, 0));  // x mirrored once
    ASSERT_EQ(mesh.colors.size(), 4u);
    // The model has no colour attribute, so this green is the 0.4 of the material's base colour,
    // carried into every vertex.
    EXPECT_NEAR(mesh.colors[0].g, 0.4f, 1e-6f);
    EXPECT_EQ(in.materials, std::vector<std::string>{"Coat"});
    ASSERT_TRUE(mesh.hasBones());
    // Parents first whatever the skin's order: the root, then the upper joint.
    EXPECT_EQ(mesh.skeleton->names, (std::vector<std::string>{"Root", "Upper"}));
    EXPECT_EQ(mesh.skeleton->parents, (std::vector<int16_t>{-1, 0}));
    // The joints are renumbered along with the skeleton: skin joint 1, the root, becomes bone 0
    // and skin joint 0 becomes bone 1. The upper vertices weigh 0.9 to 0.1 in favour of the
    // latter.
    EXPECT_EQ(mesh.boneIndices, (std::vector<uint8_t>{0, 0, 1, 1}));  // each vertex its heaviest joint
    EXPECT_EQ(mesh.problem(), "");
    ASSERT_EQ(in.clips.size(), 1u);
    EXPECT_EQ(in.clips[0]->name, "bend");
    EXPECT_FLOAT_EQ(in.clips[0]->length, 1.0f);

    AnimatorState state;
    state.clip = in.clips[0];
    // Without looping, a time of 5 holds the last key of the one second clip; the third case below
    // depends on it.
    state.loop = false;
    PoseEvaluator poses;
    std::vector<Matrix4x4> model;
    struct Case {
        double time;
        Vector3 top;  // the glTF vertex (0.5, 2, 0) as drawn
    };
    // In glTF's own axes the quarter turn about z carries it to (-1, 1.5, 0); mirrored, (1, 1.5, 0).
    for (const Case& c : {Case{0, {-0.5f, 2, 0}}, Case{1, {1, 1.5f, 0}}, Case{5, {1, 1.5f, 0}}}) {
        ASSERT_TRUE(poses.pose(mesh, &state, c.time, nullptr, 0, 0, model));
        // The inverse bind moves the mirrored vertex (-0.5, 2, 0) into the bone's space as (-0.5,
        // 1, 0). The mirrored quarter turn makes that (1, 0.5, 0), and the bone's height of 1
        // brings it to (1, 1.5, 0). Bone 1 alone is used, as the vertex keeps only its heaviest
        // joint.
        Vector3 p = (model[1] * mesh.skeleton->inverseBind[1]).multiplyPoint3x4(mesh.vertices[2]);
        EXPECT_LT((p - c.top).magnitude(), 1e-4f) << "t=" << c.time << " got " << p.x << " " << p.y << " " << p.z;
    }
}

TEST_F(Gltf, BrokenFilesAreRefusedNamingTheFileTheIndexAndTheFault) {
    using nlohmann::json;
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        std::string data;
        const char* message;
    };
    const std::string good = buffer();
    // Each case has one fault, in the document or in the bytes. View 2 starts at byte 64, so 4000
    // bytes run far past the buffer's 312; 60 two-byte indices need 120 bytes from a view of 12;
    // joint 7 is in the data, so its edit does nothing.
    for (const Case& c : std::vector<Case>{
             {"a missing buffer", [](json& d) { d["bufferViews"][0]["buffer"] = 3; }, good, "buffer 3 is missing"},
             {"a view past its buffer", [](json& d) { d["bufferViews"][2]["byteLength"] = 4000; }, good,
              "buffer view 2 runs past the end of buffer 0"},
             {"an accessor past its view", [](json& d) { d["accessors"][3]["count"] = 60; }, good,
              "mesh 0 primitive 0 indices: accessor 3: its 60 elements run past the end of buffer view 3"},
             {"a bone index out of range", [](json&) {}, buffer(7), "vertex 2 names joint 7, out of range (2 joints)"},
             {"points", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 0; }, good,
              "mesh 0 primitive 0: mode 0 is not supported (triangles only)"},
             {"cubic splines", [](json& d) { d["animations"][0]["samplers"][0]["interpolation"] = "CUBICSPLINE"; }, good,
              "animation 0 channel 0: cubic spline keys are not supported"},
             {"a required extension", [](json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }, good,
              "extension 'KHR_draco_mesh_compression' is required and not supported"},
             {"a buffer outside the folder", [](json& d) { d["buffers"][0]["uri"] = "../../secret.bin"; }, good,
              "buffer 0: uri '../../secret.bin' leaves the model's folder"},
             {"a joint that is no node", [](json& d) { d["skins"][0]["joints"][1] = 9; }, good,
              "skin 0: joint 1 names node 9, which does not exist"},
         }) {
        // The bytes are encoded into the document here, so the edit that follows works on a
        // complete model.
        json doc = model(c.data);
        c.edit(doc);
        const auto file = write("broken.gltf", doc.dump());
        GltfImport in;
        std::string error;
        EXPECT_FALSE(importGltf(file, in, error)) << c.what;
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the file's path.
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // A refused import must not leave a half-built mesh behind.
        EXPECT_FALSE(in.mesh) << c.what;
    }
    GltfImport in;
    std::string error;
    EXPECT_FALSE(importGltf(write("text.gltf", "{not json"), in, error));
    EXPECT_NE(error.find("text.gltf: not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(importGltf(dir_ / "absent.glb", in, error));
    EXPECT_NE(error.find("absent.glb: cannot be read"), std::string::npos) << error;
}

// An asset file names a glTF model to stand in for the built model of the same name, in
// whichever order the files come; its animations become clips named after the model.
TEST_F(Gltf, AnAssetFileReplacesABuiltModelByName) {
    std::filesystem::create_directories(dir_ / "assets" / "art");
    write("assets/models.json",
          R"({"assets": [{"type": "Mesh", "name": "Stick", "parts": [{"shape": "Box", "scale": [0.1, 2, 0.1]}]}]})");
    write("assets/art/bender.gltf", model(buffer()).dump());
    for (const char* name : {"assets/art.json", "assets/aa.json"}) {  // after the built model, then before it
        // Both names are cleared so that one file at a time gives Stick a glTF model. Removing a
        // file that is not there is no error, as in the first round.
        std::filesystem::remove(dir_ / "assets/art.json");
        std::filesystem::remove(dir_ / "assets/aa.json");
        write(name, R"({"assets": [{"type": "Mesh", "name": "Stick", "gltf": "art/bender.gltf"}]})");
        ContentLibrary lib(dir_);
        auto mesh = lib.asset<Mesh>("Mesh", "Stick");
        ASSERT_TRUE(mesh) << name;
        // Four vertices are the quad's; the built Stick is a box, which has 24.
        EXPECT_EQ(mesh->vertices.size(), 4u) << name;
        EXPECT_TRUE(mesh->hasBones()) << name;
        EXPECT_TRUE(lib.asset<AnimationClip>("AnimationClip", "Stick/bend")) << name;
    }
    struct Case {
        const char* gltf;
        const char* message;
    };
    for (const Case& c : {Case{"art/absent.glb", "art/absent.glb: cannot be read"},
                          Case{"../bender.gltf", "field 'gltf': '../bender.gltf' is not a .gltf or .glb file inside the content"},
                          Case{"art/bender.obj", "is not a .gltf or .glb file"}}) {
        // The path is pasted into the JSON as it stands, so a case must not hold a quote or a
        // backslash. Writing again replaces the file left by the loop above.
        write("assets/aa.json", std::string(R"({"assets": [{"type": "Mesh", "name": "Stick", "gltf": ")") + c.gltf + R"("}]})");
        ContentLibrary lib(dir_);
        std::string error;
        EXPECT_FALSE(lib.findAsset("Mesh", "Stick", error));
        EXPECT_NE(error.find("aa.json: asset 'Stick': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
