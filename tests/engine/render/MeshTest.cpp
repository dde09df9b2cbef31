/*
 * Checks that meshes come out sound however they are made: as primitives, from parts, by combining
 * others or from asset files. Mesh::problem() runs through nearly all of it, as it puts a mesh's
 * fault into words, and the loading tests expect those words inside the error of a ContentLibrary.
 * Those tests write their content into a temporary folder first and then create the library on it.
 * Geometry is checked through its bounds and by comparing each face's winding with its normals.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/GameHost.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
// Each axis is checked with EXPECT, so one failure still lets the other two be reported. Callers
// with several cases add a trace, as the failure itself points here.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    for (const Case& c : {Case{"Cube", {1, 1, 1}}, Case{"Sphere", {1, 1, 1}}, Case{"Capsule", {1, 2, 1}},
                          Case{"Plane", {10, 0, 10}}, Case{"Quad", {1, 1, 0}}}) {
        SCOPED_TRACE(c.name);
        auto m = Mesh::primitive(c.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(m->problem(), "");
        expectNear(m->bounds().center, Vector3::zero());
        expectNear(m->bounds().size(), c.size);
        ASSERT_EQ(m->subMeshCount(), 1);
        const auto& t = m->subMeshes[0];
        ASSERT_GT(t.size(), 0u);
        // Clockwise seen from outside: every face's winding agrees with its vertex normals.
        for (size_t i = 0; i < t.size(); i += 3) {
            // In this left-handed space, the cross product of two edges of a clockwise triangle
            // points towards the viewer. Only its sign against the normals counts, so nothing is
            // normalized. The three normals are summed because on a round shape none of them need
            // match the face. A triangle without area gives 0 and fails too.
            Vector3 a = m->vertices[t[i]], b = m->vertices[t[i + 1]], cc = m->vertices[t[i + 2]];
            Vector3 face = Vector3::cross(b - a, cc - a);
            ASSERT_GT(Vector3::dot(face, m->normals[t[i]] + m->normals[t[i + 1]] + m->normals[t[i + 2]]), 0)
                << "triangle " << i / 3;
        }
    }
    // A cylinder exists as a part's shape but not as a primitive, and an unknown name gives null.
    EXPECT_EQ(Mesh::primitive("Cylinder"), nullptr);
}

TEST(Mesh, ProblemsNameWhatIsWrong) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.setTriangles({0, 1, 2});
    EXPECT_EQ(m.problem(), "");
    // A second sub-mesh is checked against the same three vertices, so 2 is the highest index it
    // may use.
    m.subMeshes.push_back({0, 1, 3});
    EXPECT_EQ(m.problem(), "sub-mesh 1: triangle index 3 is out of range (3 vertices)");
    m.setTriangles({0, 1});
    EXPECT_EQ(m.problem(), "2 triangle indices are not whole triangles");
    m.setTriangles({0, 1, 2});
    m.normals = {{0, 0, -1}};
    EXPECT_EQ(m.problem(), "1 normals for 3 vertices");
    Mesh p;
    // The call fails, but the mesh remembers the name it was given and reports it as its problem.
    EXPECT_FALSE(p.makePrimitive("Cub"));
    EXPECT_EQ(p.problem(), "unknown primitive 'Cub' (expected Cube, Sphere, Capsule, Plane, Quad)");
}

TEST(Mesh, CombineMovesPiecesIntoOneSubMesh) {
    auto cube = Mesh::primitive("Cube");
    auto quad = Mesh::primitive("Quad");
    auto broken = std::make_shared<Mesh>();
    broken->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // One whole triangle and one whose index 7 lies past the three vertices.
    broken->setTriangles({0, 1, 2, 0, 1, 7});
    broken->recalculateNormals();
    // A copy, since the cube's own index list is still read below to make the two halves.
    auto two = cube->copy();
    // Each half holds 18 of the 36 indices, so the total below is only reached if both sub-meshes
    // are taken over.
    two->subMeshes = {std::vector<int32_t>(cube->subMeshes[0].begin(), cube->subMeshes[0].begin() + 18),
                      std::vector<int32_t>(cube->subMeshes[0].begin() + 18, cube->subMeshes[0].end())};

    auto out = Mesh::combine({{two, Matrix4x4::translate({3, 0, 0})},
                              {quad, Matrix4x4::scale({-2, 1, 1})},  // mirrored
                              {broken, Matrix4x4::identity()}},
                             "Combined mesh");
    EXPECT_EQ(out->name, "Combined mesh");
    EXPECT_EQ(out->problem(), "");
    ASSERT_EQ(out->subMeshCount(), 1);
    // All three vertices of the broken piece are kept, although one of its triangles is dropped.
    EXPECT_EQ(out->vertices.size(), cube->vertices.size() + quad->vertices.size() + 3);
    EXPECT_EQ(out->subMeshes[0].size(), 36u + 6u + 3u);  // the broken triangle is left out
    // Each piece sets a side: the quad, scaled by 2 across, reaches x = -1; the cube, moved by 3,
    // reaches 3.5; the loose triangle's corner gives the height of 1.
    expectNear(out->bounds().min(), {-1, -0.5f, -0.5f});
    expectNear(out->bounds().max(), {3.5f, 1, 0.5f});
    // The mirrored quad still faces its (mirrored) normal.
    const auto& t = out->subMeshes[0];
    // The pieces are joined in the order given, so the quad's indices follow the cube's 36.
    size_t q = 36;
    Vector3 a = out->vertices[t[q]], b = out->vertices[t[q + 1]], c = out->vertices[t[q + 2]];
    // A negative scale turns the winding round. Unless combining swaps it back, the face points
    // against its normal and this product is negative.
    EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a), out->normals[t[q]]), 0);
}

TEST(Mesh, SceneWithABadMeshIsRefusedNamingObjectAndField) {
    namespace fs = std::filesystem;
    TempFolder temp("tendays-mesh");
    const fs::path root = temp.path();
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "assets");
    std::ofstream(root / "assets" / "meshes.json") << R"({"assets": [
        {"type": "Mesh", "name": "Cube", "primitive": "Cube"},
        {"type": "Mesh", "name": "Rock", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0, 1, 5]}]})";
    std::ofstream(root / "scenes" / "Good.json") << R"({"objects": [
        {"name": "Box", "components": [{"class": "MeshFilter", "mesh": "Cube"}]}]})";
    std::ofstream(root / "scenes" / "Bad.json") << R"({"objects": [
        {"name": "Beach", "children": [{"name": "Stone", "components": [{"class": "MeshFilter", "mesh": "Rock"}]}]}]})";
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    // The good scene loads although the faulty Rock stands in the same asset file: a bad index is
    // held against the scene that uses the mesh, not against the file.
    auto good = lib.loadScene("Good", error);
    ASSERT_TRUE(good) << error;
    auto* f = good->findByPath("Box")->getComponent<MeshFilter>();
    ASSERT_TRUE(f && f->mesh);
    EXPECT_EQ(f->mesh->vertices.size(), 24u);
    EXPECT_FALSE(lib.loadScene("Bad", error));
    // The whole text is compared: scene file, path of the object through its parent, component and
    // field, mesh, and then the mesh's own problem.
    EXPECT_EQ(error, (root / "scenes" / "Bad.json").string() +
                         ": object 'Beach/Stone': field 'MeshFilter.mesh': mesh 'Rock': triangle index 5 is out of "
                         "range (3 vertices)");
}

TEST(Mesh, PartShapesFillTheirUnitBoxAndFaceOutwards) {
    for (const std::string& shape : Mesh::partShapes()) {
        SCOPED_TRACE(shape);
        Mesh m;
        // The members are shape, position, rotation, scale, slot and colour, with the last one
        // left at its default.
        m.setParts({{shape, {}, {}, Vector3::one(), 0, Color::white(), {}}});
        EXPECT_EQ(m.problem(), "");
        expectNear(m.bounds().center, Vector3::zero());
        // Every shape fills a box of one unit, the capsule too, though the capsule primitive is 2
        // high. A part's scale is therefore its size.
        expectNear(m.bounds().size(), Vector3::one());
        ASSERT_EQ(m.subMeshCount(), 1);
        const auto& t = m.subMeshes[0];
        ASSERT_GT(t.size(), 0u);
        // Coarse enough for a model of a few dozen parts to stay small.
        EXPECT_LE(t.size() / 3, 150u);
        for (size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = m.vertices[t[i]], b = m.vertices[t[i + 1]], c = m.vertices[t[i + 2]];
            ASSERT_GT(Vector3::dot(Vector3::cross(b - a, c - a), m.normals[t[i]] + m.normals[t[i + 1]] + m.normals[t[i + 2]]), 0)
                << "triangle " << i / 3;
        }
    }
}

TEST(Mesh, PartsMakeOneSubMeshPerSlotPlacedAndColoured) {
    const Color red{1, 0, 0, 1};
    Mesh m;
    // Two parts go to slot 0 and one to slot 2, so both the joining within a slot and the gap at
    // slot 1 are covered.
    m.setParts({{"Box", {0, 0.5f, 0}, {}, {2, 1, 2}, 0, Color::white(), {}},
                {"Sphere", {0, 1.5f, 0}, {}, Vector3::one(), 2, red, {}},
                // Turned a quarter round z and mirrored: it still faces outwards.
                {"Box", {3, 0.5f, 0}, {0, 0, 90}, {-1, 3, 1}, 0, red, {}}});
    EXPECT_EQ(m.problem(), "");
    ASSERT_EQ(m.subMeshCount(), 3);  // slot 1 has no part: an empty sub-mesh keeps the slots in place
    // Two boxes of 36 indices each, in the order of their parts.
    EXPECT_EQ(m.subMeshes[0].size(), 72u);
    EXPECT_TRUE(m.subMeshes[1].empty());
    EXPECT_FALSE(m.subMeshes[2].empty());
    expectNear(m.bounds().min(), {-1, 0, -1});
    // The scale applies before the turn, so the last box has its length of 3 along x and reaches
    // from 1.5 to 4.5. The sphere, centred at 1.5, gives the height of 2.
    expectNear(m.bounds().max(), {4.5f, 2, 1});
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    EXPECT_EQ(m.colors.front(), Color::white());
    for (int32_t i : m.subMeshes[2]) EXPECT_EQ(m.colors[static_cast<size_t>(i)], red);
    const auto& t = m.subMeshes[0];
    // Starts at the second box, the mirrored one. A box has flat faces, so the normal of one
    // corner is enough.
    for (size_t i = 36; i < t.size(); i += 3) {
        Vector3 a = m.vertices[t[i]], b = m.vertices[t[i + 1]], c = m.vertices[t[i + 2]];
        EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a), m.normals[t[i]]), 0) << "triangle " << i / 3;
    }
    // A copy keeps the parts and colours; a primitive made afterwards replaces them.
    auto copy = m.copy();
    EXPECT_EQ(copy->parts(), m.parts());
    EXPECT_EQ(copy->colors.size(), m.colors.size());
    m.makePrimitive("Cube");
    EXPECT_TRUE(m.parts().empty());
    EXPECT_TRUE(m.colors.empty());
    EXPECT_EQ(m.problem(), "");
}

TEST(Mesh, BadPartsAreNamed) {
    struct Case {
        MeshPart part;
        const char* problem;
    };
    // Slots run from 0 to 7, and the cases try the first value past either end.
    for (const Case& c : {Case{{"Cub", {}, {}, Vector3::one(), 0, Color::white(), {}},
                               "part 1: unknown shape 'Cub' (expected Box, Sphere, Capsule, Cylinder, Cone, Wedge)"},
                          Case{{"Box", {}, {}, Vector3::one(), 8, Color::white(), {}}, "part 1: slot 8 is out of range (0 to 7)"},
                          Case{{"Box", {}, {}, Vector3::one(), -1, Color::white(), {}}, "part 1: slot -1 is out of range (0 to 7)"}}) {
        SCOPED_TRACE(c.problem);
        Mesh m;
        // Parts are counted from 0, so the bad one behind the good box is part 1 in the message.
        m.setParts({{"Box", {}, {}, Vector3::one(), 0, Color::white(), {}}, c.part});
        EXPECT_EQ(m.problem(), c.problem);
        EXPECT_EQ(m.triangles().size(), 36u);  // the good part is still there
    }
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.setTriangles({0, 1, 2});
    // A mesh may have no colours at all, but a list that has any needs one for each vertex.
    m.colors = {Color::white()};
    EXPECT_EQ(m.problem(), "1 colours for 3 vertices");
}

TEST(Mesh, ModelsLoadFromAssetFilesWithDefaultsForWhatIsLeftOut) {
    namespace fs = std::filesystem;
    TempFolder temp("tendays-model");
    const fs::path root = temp.path();
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "assets");
    // The last part gives only its shape, so everything else about it has to come from the
    // defaults.
    std::ofstream(root / "assets" / "models.json") << R"({"assets": [
        {"type": "Mesh", "name": "Stool", "comment": "a seat on a leg", "parts": [
           {"shape": "Cylinder", "position": [0, 0.45, 0], "scale": [0.5, 0.1, 0.5], "color": "#FF0000"},
           {"shape": "Box", "position": [0, 0.2, 0], "rotation": [0, 45, 0], "scale": [0.08, 0.4, 0.08], "slot": 1},
           {"shape": "Sphere"}]}]})";
    std::ofstream(root / "scenes" / "Room.json") << R"({"objects": [
        {"name": "Stool", "components": [{"class": "MeshFilter", "mesh": "Stool"}]}]})";
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadScene("Room", error);
    ASSERT_TRUE(scene) << error;
    const Mesh& m = *scene->findByPath("Stool")->getComponent<MeshFilter>()->mesh;
    ASSERT_EQ(m.parts().size(), 3u);
    EXPECT_EQ(m.parts()[2].scale, Vector3::one());
    EXPECT_EQ(m.parts()[2].color, Color::white());
    EXPECT_EQ(m.parts()[1].slot, 1);
    // The first vertex belongs to the first part, whose "#FF0000" is read as full red with an
    // alpha of 1.
    EXPECT_EQ(m.colors.front(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.subMeshCount(), 2);
    // The sphere of one unit at the origin reaches 0.5 on each axis. The seat only equals it in
    // height, at 0.45 + 0.1 / 2.
    expectNear(m.bounds().max(), {0.5f, 0.5f, 0.5f});

    TempFolder bad("tendays-model-bad");
    fs::create_directories(bad.path() / "scenes");
    fs::create_directories(bad.path() / "assets");
    std::ofstream(bad.path() / "assets" / "models.json") << R"({"assets": [
        {"type": "Mesh", "name": "Stool", "parts": [{"shape": "Box", "size": [1, 1, 1]}]}]})";
    std::ofstream(bad.path() / "scenes" / "Room.json") << R"({"objects": [
        {"name": "Stool", "components": [{"class": "MeshFilter", "mesh": "Stool"}]}]})";
    ContentLibrary badLib(bad.path());
    // An unknown member is refused instead of ignored, and the fault in the asset file comes out
    // through the loading of a scene that uses it. The [0] in the message is the part's place in
    // the list.
    EXPECT_FALSE(badLib.loadScene("Room", error));
    EXPECT_NE(error.find("asset 'Stool': field 'parts': [0]: unknown member 'size' (expected shape, position, rotation, "
                         "scale, slot, color, bone)"),
              std::string::npos)
        << error;
}

TEST(Mesh, EveryShippedModelIsSound) {
    const auto file = GameHost::defaultContentDir() / "assets" / "models.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const auto doc = nlohmann::json::parse(in);
    Runtime rt;
    ContentLibrary lib(GameHost::defaultContentDir());
    std::string error;
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(doc["assets"].empty());
    for (const auto& a : doc["assets"]) {
        const std::string name = a["name"].get<std::string>();
        SCOPED_TRACE(name);
        // Every entry is looked up as a Mesh, so an asset of another type in this file fails the
        // test.
        auto mesh = std::dynamic_pointer_cast<Mesh>(lib.findAsset("Mesh", name, error));
        ASSERT_TRUE(mesh) << error;
        // Each model here has to be built from parts; a plain primitive has none and would fail.
        EXPECT_FALSE(mesh->parts().empty());
        EXPECT_EQ(mesh->problem(), "");
        EXPECT_GT(mesh->triangles().size(), 0u);
        // Far inside the limits, which are there for content that is not a model at all.
        EXPECT_LE(mesh->parts().size(), Mesh::kMaxParts / 16);
        // A sixteenth of the limits is 64 parts and 16384 vertices. A larger model fails here long
        // before loading would refuse it.
        EXPECT_LE(mesh->vertices.size(), Mesh::kMaxVertices / 16);
    }
}

TEST(Mesh, PartsAndVerticesAreHeldToTheirLimits) {
    const MeshPart box{"Box", {}, {}, Vector3::one(), 0, Color::white(), {}};
    struct Case {
        size_t parts, vertices;
        const char* problem;
    };
    // Each limit is tried at its last allowed value and one past it. A 0 leaves that side of the
    // mesh unset, so the two limits are tested apart.
    const Case cases[] = {
        {Mesh::kMaxParts, 0, ""},
        {Mesh::kMaxParts + 1, 0, "1025 parts, more than the 1024 a model may have"},
        {0, Mesh::kMaxVertices, ""},
        {0, Mesh::kMaxVertices + 1, "262145 vertices, more than the 262144 a mesh may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        Mesh m;
        if (c.parts) m.setParts(std::vector<MeshPart>(c.parts, box));
        if (c.vertices) m.vertices.assign(c.vertices, Vector3::zero());
        EXPECT_EQ(m.problem(), c.problem);
        // The count shows that breaking a limit is reported once, with no further faults following
        // from it.
        EXPECT_EQ(m.problems().size(), *c.problem ? 1u : 0u);
        // A model past the limit builds nothing: its vertices are what cost the memory.
        if (c.parts) {
            // A box has 24 vertices, so 1024 of them make 24576, well below the vertex limit.
            EXPECT_EQ(m.vertices.size(), *c.problem ? 0u : c.parts * 24);
        }
    }
}

// Refused with the asset file as it loads, naming the asset, the count and the limit, whether
// a scene uses the mesh or not.
TEST(Mesh, AModelPastALimitRefusesItsFile) {
    auto parts = nlohmann::json::array();
    // The <= makes one more than the limit, here 1025 parts, and the same in the vertex loop
    // below.
    for (size_t i = 0; i <= Mesh::kMaxParts; ++i) parts.push_back({{"shape", "Box"}});
    auto vertices = nlohmann::json::array();
    for (size_t i = 0; i <= Mesh::kMaxVertices; ++i) vertices.push_back({0, 0, 0});
    struct Case {
        nlohmann::json asset;
        const char* error;
    };
    const Case cases[] = {
        {{{"type", "Mesh"}, {"name", "Crowd"}, {"parts", parts}},
         ": asset 'Crowd': 1025 parts, more than the 1024 a model may have"},
        {{{"type", "Mesh"}, {"name", "Cloud"}, {"vertices", vertices}},
         ": asset 'Cloud': 262145 vertices, more than the 262144 a mesh may have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TempFolder temp("tendays-meshlimit");
        std::filesystem::create_directories(temp.path() / "assets");
        const auto file = temp.path() / "assets" / "models.json";
        // The sound Cube comes first in the file, and the oversized asset after it.
        nlohmann::json doc = {{"assets", {{{"type", "Mesh"}, {"name", "Cube"}, {"primitive", "Cube"}}, c.asset}}};
        std::ofstream(file) << doc.dump();
        Runtime rt;
        ContentLibrary lib(temp.path());
        std::string error;
        // Asks for the Cube, not the oversized asset: one model past a limit takes the whole file
        // down with it, while a bad index waits for a scene to use the mesh.
        EXPECT_FALSE(lib.findAsset("Mesh", "Cube", error));
        EXPECT_EQ(error, file.string() + c.error);
    }
}
