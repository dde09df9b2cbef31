/*
 * Builds small scenes, collects them into a RenderFrame with RenderWorld::collect, and lets
 * RenderQueue::build turn that frame and a camera into batches, instances, terrains and canvases.
 * The checks cover grouping by mesh and material, culling, draw order and the level of detail of
 * trees. Scene3d supplies objects that share one cube, and TreeContent supplies a content library
 * from which terrain trees are drawn. That library must be current while a queue with trees is
 * built, so TreeContent has to outlive the build.
 */
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
// Each call makes a new object, and batches go by the object rather than the name: two materials
// both called "m" give two batches.
std::shared_ptr<Material> material(const char* name, Color c = Color::white()) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->setColor(c);
    return m;
}

// A runtime and one cube mesh that its objects share. Were each object given its own mesh, nothing
// could be drawn together in one batch.
struct Scene3d {
    Runtime rt;
    std::shared_ptr<Mesh> cube = Mesh::primitive("Cube");

    // Without a mesh argument the object gets the shared cube. The returned pointer belongs to the
    // scene.
    GameObject* add(Vector3 at, std::shared_ptr<Material> m, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = rt.scene().createObject("thing");
        go->transform()->setPosition(at);
        go->addComponent<MeshFilter>()->mesh = mesh ? mesh : cube;
        go->addComponent<MeshRenderer>()->materials = {std::move(m)};
        return go;
    }
    // A camera at the origin looking along +z.
    static CameraItem camera() {
        CameraItem c;
        c.worldToCamera = Matrix4x4::identity();
        // The culling cases place objects on both sides of this distance.
        c.farClipPlane = 200;
        return c;
    }
};
}  // namespace

TEST(RenderQueue, OneInstancedBatchPerMeshAndMaterial) {
    struct Case {
        int objects;
        int materials;
        size_t batches;
    };
    for (Case c : {Case{1, 1, 1}, Case{50, 1, 1}, Case{50, 2, 2}, Case{60, 3, 3}}) {
        Scene3d s;
        std::vector<std::shared_ptr<Material>> mats;
        for (int m = 0; m < c.materials; ++m) mats.push_back(material("m"));
        // Ten objects to a row, x from -5 to 4, each row one unit deeper through the integer
        // division: object 59 stands at (4, 0, 25). Neighbours take different materials, so the
        // queue has to gather a batch from scattered objects.
        for (int i = 0; i < c.objects; ++i) s.add({static_cast<float>(i % 10) - 5, 0, 20.0f + i / 10}, mats[i % c.materials]);
        RenderQueue q;
        q.build(RenderWorld::collect(s.rt), Scene3d::camera(), 16.0f / 9.0f);
        ASSERT_EQ(q.batches().size(), c.batches) << c.objects << " objects, " << c.materials << " materials";
        // The running total is also the place where the next batch must start: 50 objects in two
        // materials give batches of 25 that start at 0 and 25.
        uint32_t instances = 0;
        for (const DrawBatch& b : q.batches()) {
            EXPECT_EQ(b.firstInstance, instances) << "batches cover the instance list in order";
            instances += b.instanceCount;
        }
        EXPECT_EQ(instances, static_cast<uint32_t>(c.objects));
    }
}

TEST(RenderQueue, LeavesOutWhatTheCameraCannotSee) {
    Scene3d s;
    auto m = material("m");
    s.add({0, 0, 10}, m);     // ahead
    s.add({0, 0, -10}, m);    // behind
    s.add({500, 0, 10}, m);   // far off to the side
    s.add({0, 0, 400}, m);    // past the far plane
    s.add({0, 0, 199.8f}, m); // touching the far plane: drawn
    RenderQueue q;
    q.build(RenderWorld::collect(s.rt), Scene3d::camera(), 1.0f);
    // Just the cube at 10 and the one at 199.8 remain, and they share a batch.
    EXPECT_EQ(q.drawnObjects(), 2u);
    ASSERT_EQ(q.batches().size(), 1u);
    // The instance carries the object's placement, column-major.
    EXPECT_EQ(q.instances()[0].model[14], 10.0f);
}

TEST(RenderQueue, DrawsTranslucentBatchesLast) {
    Scene3d s;
    // Translucent through its alpha of 0.5.
    s.add({0, 0, 10}, material("glass", {1, 1, 1, 0.5f}));
    auto water = material("sea");
    // This colour is opaque white, so the shader's name alone makes the material translucent.
    water->shader = "Water";
    s.add({1, 0, 10}, water);
    // Added last but expected first, so keeping the order of creation would fail.
    s.add({2, 0, 10}, material("stone"));
    RenderQueue q;
    q.build(RenderWorld::collect(s.rt), Scene3d::camera(), 1.0f);
    ASSERT_EQ(q.batches().size(), 3u);
    EXPECT_EQ(q.batches()[0].material->name, "stone");
    // The order between glass and sea is left open; both just have to follow the stone.
    EXPECT_TRUE(q.batches()[1].transparent);
    EXPECT_TRUE(q.batches()[2].transparent);
}

namespace {
// A content folder with a two-part tree (trunk and crown), its library current while it lives,
// so that a terrain's trees can be drawn from the template.
struct TreeContent {
    // Must stay above library: members are built in the order they are declared, and the library's
    // initialiser needs the folder.
    TempFolder folder{"tendays-queue"};
    // written() puts the files in place and returns their path, so they exist before the library
    // is constructed.
    ContentLibrary library{written(folder)};

    TreeContent() { ContentLibrary::setCurrent(&library); }
    // The destructor's body runs before the members are destroyed, so the current library never
    // points at a dead one.
    ~TreeContent() { ContentLibrary::setCurrent(nullptr); }

    // Static because it runs while the object is still being built, and so takes the folder as an
    // argument.
    static std::filesystem::path written(const TempFolder& content) {
        // Both parts use one mesh and differ in material and height, so a tree needs two batches.
        content.write("templates/Tree.json", R"({"object": {"name": "Tree", "children": [
        {"name": "Trunk", "components": [{"class": "MeshFilter", "mesh": "TreeMesh"}, {"class": "MeshRenderer", "materials": ["Bark"]}]},
        {"name": "Crown", "position": [0, 4, 0], "components": [{"class": "MeshFilter", "mesh": "TreeMesh"}, {"class": "MeshRenderer", "materials": ["Leaves"]}]}]}})");
        content.write("assets/tree.json", R"({"assets": [{"type": "Mesh", "name": "TreeMesh", "primitive": "Cube"},
        {"type": "Material", "name": "Bark"}, {"type": "Material", "name": "Leaves"}]})");
        return content.path();
    }
};

// Tree positions are fractions of the terrain's size. With a terrain 100 wide shifted by -50 in x,
// (0.5, 0, 0.1) stands at x = -50 + 50 = 0 and z = 10, straight ahead of a camera at the origin.
GameObject* terrainWith(Runtime& rt, const std::vector<Vector3>& normalisedPositions) {
    auto data = std::make_shared<TerrainData>();
    data->name = "island";
    data->size = {100, 10, 100};
    data->treePrototypes = {{"Tree", 0.3f, 6}};
    std::vector<TreeInstance> list;
    for (Vector3 p : normalisedPositions) {
        TreeInstance t;
        t.position = p;
        list.push_back(t);
    }
    data->setTreeInstances(list);
    GameObject* ground = rt.scene().createObject("Terrain");
    ground->transform()->setPosition({-50, 0, 0});
    ground->addComponent<Terrain>()->setTerrainData(data);
    return ground;
}
}  // namespace

TEST(RenderQueue, TerrainTreesAreAFewBatchesHoweverManyTreesThereAre) {
    // Keeps the library current for the whole test; inside the loop the int of the same name hides
    // it.
    TreeContent trees;
    for (int trees : {10, 2000}) {
        Runtime rt;
        std::vector<Vector3> positions;
        // Rows of 50 trees: x runs from -40 to at most 38.4 and z from 60 to at most 89.25. At
        // those distances the trees share one level of detail; a mix of near and far would split
        // the batches.
        for (int i = 0; i < trees; ++i)
            positions.push_back({0.1f + 0.8f * static_cast<float>(i % 50) / 50, 0, 0.6f + 0.3f * static_cast<float>(i / 50) / 40});
        terrainWith(rt, positions);
        RenderQueue q;
        CameraItem cam = Scene3d::camera();
        // The matrix maps world to camera, so an eye at height 5 is a shift by -5.
        cam.worldToCamera = Matrix4x4::translate({0, -5, 0});  // standing 5 units up
        q.build(RenderWorld::collect(rt), cam, 16.0f / 9.0f);
        EXPECT_EQ(q.batches().size(), 2u) << trees << " trees: one batch per drawn part of the prototype";
        EXPECT_EQ(q.drawnTrees(), static_cast<size_t>(trees));
        // A tree has a trunk and a crown, each an instance: 2000 trees make 4000 instances, while
        // drawnTrees counts a tree once.
        EXPECT_EQ(q.instances().size(), static_cast<size_t>(trees) * 2);
        EXPECT_EQ(q.terrains().size(), 1u);
    }
}

TEST(RenderQueue, DistantTreesAreDrawnWithSimplerStandIns) {
    TreeContent trees;
    ContentLibrary& library = trees.library;
    {
        Runtime rt;
        terrainWith(rt, {{0.5f, 0, 0.1f}, {0.5f, 0, 0.9f}});  // 10 and 90 units ahead
        RenderQueue q;
        q.build(RenderWorld::collect(rt), Scene3d::camera(), 1.0f);
        // Two parts times two levels of detail, with one tree at each level.
        ASSERT_EQ(q.batches().size(), 4u) << "each part near and far";
        auto tree = library.asset<Mesh>("Mesh", "TreeMesh");
        size_t detailed = 0;
        for (const DrawBatch& b : q.batches()) {
            EXPECT_EQ(b.instanceCount, 1u);
            if (b.mesh == tree.get()) detailed++;
            else EXPECT_LT(b.mesh->vertices.size(), tree->vertices.size() * 4) << "a stand-in stays small";
        }
        EXPECT_EQ(detailed, 2u);
    }
}

TEST(RenderQueue, ATreePartTheCameraStandsInIsLeftOut) {
    TreeContent trees;
    ContentLibrary& library = trees.library;
    {
        Runtime rt;
        terrainWith(rt, {{0.5f, 0, 0.1f}, {0.5f, 0, 0.3f}});  // 10 and 30 units ahead of the origin
        auto bark = library.asset<Material>("Material", "Bark");
        auto leaves = library.asset<Material>("Material", "Leaves");
        struct Case {
            Vector3 eye;
            uint32_t trunks, crowns;
        };
        // The first crown is centred at (0, 4, 10). It is left out at 0 and 0.9 units from the eye
        // and back at 1.5, while its trunk and the whole second tree stay drawn in each case: the
        // choice is made for each part, not for the tree.
        for (const Case& c : {Case{{0, 4, 10}, 2, 1},       // in the first tree's crown
                              Case{{0, 4, 9.1f}, 2, 1},     // brushing it
                              Case{{0, 4, 8.5f}, 2, 2}}) {  // a step behind: everything shows
            SCOPED_TRACE(c.eye.z);
            RenderQueue q;
            CameraItem cam = Scene3d::camera();
            // A camera without rotation needs just the negated eye position as its world-to-camera
            // matrix.
            cam.worldToCamera = Matrix4x4::translate(Vector3::zero() - c.eye);
            q.build(RenderWorld::collect(rt), cam, 1.0f);
            uint32_t trunks = 0, crowns = 0;
            for (const DrawBatch& b : q.batches()) {
                // Instances are summed by material because near and far trees may sit in different
                // batches with different meshes.
                if (b.material == bark.get()) trunks += b.instanceCount;
                if (b.material == leaves.get()) crowns += b.instanceCount;
            }
            EXPECT_EQ(trunks, c.trunks);
            EXPECT_EQ(crowns, c.crowns);
        }
    }
}

TEST(RenderQueue, AViewFromAboveSeesTheTerrainBelow) {
    Runtime rt;
    auto data = std::make_shared<TerrainData>();
    data->name = "flat";
    data->size = {320, 40, 320};
    GameObject* ground = rt.scene().createObject("Terrain");
    // Puts the middle of the 320 by 320 terrain below the origin.
    ground->transform()->setPosition({-160, -10, -160});
    ground->addComponent<Terrain>()->setTerrainData(data);
    RenderQueue q;
    q.build(RenderWorld::collect(rt), RenderQueue::topDown({0, 100, 0}, Vector3::forward(), 70, 70, 200), -1);
    EXPECT_EQ(q.terrains().size(), 1u);
    // Straight below the eye is the middle of the picture, half way into the depth range.
    Vector3 p = (q.view().projection * q.view().view).multiplyPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // The eye is at height 100 and the range is 200 deep, so height 0 lies half way, which is 0 on
    // a scale from -1 to 1.
    EXPECT_NEAR(p.z, 0, 1e-4f);
    // North is up the picture.
    EXPECT_GT((q.view().projection * q.view().view).multiplyPoint({0, 0, 35}).y, 0.4f);
}

TEST(RenderQueue, AWorldCanvasFacesTheCameraAndDrawsFarthestFirst) {
    Scene3d s;
    // The scale of 0.01 turns 200 by 50 canvas units into 2 by 0.5 world units.
    auto addCanvas = [&](Vector3 at) {
        GameObject* go = s.rt.scene().createObject("bar");
        go->transform()->setPosition(at);
        go->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
        go->transform()->setLocalEulerAngles({0, 90, 0});  // its own turn does not matter: it faces the view
        go->addComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
        go->addComponent<RectTransform>()->sizeDelta = {200, 50};
        return go;
    };
    // The near canvas is made first, so the farthest-first order below has to come from sorting.
    GameObject* near = addCanvas({0, 2, 10});
    GameObject* far = addCanvas({1, 2, 40});
    addCanvas({0, 2, -10});  // behind the camera
    s.rt.scene().createObject("screen")->addComponent<Canvas>();  // an overlay is not in the world

    RenderFrame frame = RenderWorld::collect(s.rt);
    // Collecting drops the overlay but keeps the canvas behind the camera; that one goes in build,
    // where the camera is known.
    ASSERT_EQ(frame.canvases.size(), 3u);
    RenderQueue q;
    q.build(frame, Scene3d::camera(), 16.0f / 9.0f);
    ASSERT_EQ(q.canvases().size(), 2u);
    EXPECT_EQ(q.canvases()[0].canvas, far->handle());
    EXPECT_EQ(q.canvases()[1].canvas, near->handle());
    // Canvas units from the top-left corner: 2 by 0.5 world units round the pivot, upright.
    const Matrix4x4& m = q.canvases()[1].canvasToWorld;
    struct Corner {
        Vector3 canvas, world;
    };
    // Canvas y runs down and world y runs up: the top edge, y = 0, lies at 2 + 0.25 = 2.25 and the
    // bottom edge, y = 50, at 1.75. The canvas's middle, (100, 25), falls on the object's
    // position.
    for (Corner c : {Corner{{0, 0, 0}, {-1, 2.25f, 10}}, Corner{{200, 0, 0}, {1, 2.25f, 10}},
                     Corner{{200, 50, 0}, {1, 1.75f, 10}}, Corner{{100, 25, 0}, {0, 2, 10}}}) {
        Vector3 p = m.multiplyPoint3x4(c.canvas);
        EXPECT_NEAR(p.x, c.world.x, 1e-4f);
        EXPECT_NEAR(p.y, c.world.y, 1e-4f);
        EXPECT_NEAR(p.z, c.world.z, 1e-4f);
    }
    // A camera turned to look along +x sees the canvas square on.
    CameraItem turned = Scene3d::camera();
    turned.worldToCamera = Matrix4x4::trs({-10, 2, 10}, Quaternion::euler(0, 90, 0), Vector3::one()).inverse();
    // The same collected frame serves a second camera, since the facing is worked out in build.
    q.build(frame, turned, 16.0f / 9.0f);
    ASSERT_FALSE(q.canvases().empty());
    const Matrix4x4& t = q.canvases().back().canvasToWorld;
    // From the left edge to the right edge at half height: 200 units x 0.01 = 2 world units along
    // the camera's right.
    Vector3 right = t.multiplyPoint3x4({200, 25, 0}) - t.multiplyPoint3x4({0, 25, 0});
    EXPECT_NEAR(right.x, 0, 1e-4f);
    EXPECT_NEAR(right.z, -2, 1e-4f);  // the camera's right is -z when it looks along +x
}
