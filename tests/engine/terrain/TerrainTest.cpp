/*
 * Checks terrain heights, trees and data repair, from plain structs up to asset files loaded into
 * a scene. Most tests build a TerrainData, hang it on a Terrain and ask for values worked out by
 * hand. Heights are stored as fractions of size.y, so each expected height is a sample times that
 * size, measured from the terrain's base. Tests that count errors clear the log first, because its
 * lines outlive a single test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
using Block = std::vector<std::vector<float>>;

// A 5 x 5 height map over 40 x 10 x 40 units: every sample 0 except the given ones.
std::shared_ptr<TerrainData> smallData() {
    // Five samples span four cells, so samples stand 40 / 4 = 10 units apart along x and z, and a
    // sample of 1 is 10 units high.
    auto d = std::make_shared<TerrainData>();
    d->name = "small";
    d->heightmapResolution = 5;
    d->size = {40, 10, 40};
    d->heights.assign(25, 0.0f);
    return d;
}

// Needs a live Runtime, because the object is created in the current one's scene. That scene owns
// the Terrain, so the pointer must not be used after the Runtime is gone.
Terrain* terrainAt(Vector3 position, std::shared_ptr<TerrainData> data) {
    GameObject* go = Runtime::current().scene().createObject("Terrain");
    go->transform()->setPosition(position);
    auto* t = go->addComponent<Terrain>();
    t->setTerrainData(std::move(data));
    return t;
}

// Counts log lines, not occurrences: a line holding the text twice adds 1.
size_t errorsContaining(const std::string& text) {
    size_t n = 0;
    for (const auto& l : Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST(Terrain, SampleHeightIsMeasuredFromTheBaseAndFollowsTheGroundTriangles) {
    Runtime rt;
    auto d = smallData();
    d->heights[1 * 5 + 1] = 1.0f;  // sample (1, 1) at local (10, 10) is 10 units high
    Terrain* t = terrainAt({100, 5, 200}, d);
    // World (110, 210) less the position (100, 200) is local (10, 10), exactly on the raised
    // sample. The terrain's own y of 5 is not added, or this would be 15.
    EXPECT_FLOAT_EQ(t->sampleHeight({110, 0, 210}), 10.0f);
    EXPECT_FLOAT_EQ(t->sampleHeight({105, 123, 205}), 5.0f);  // halfway up the diagonal of cell (0, 0)
    // Off the diagonal the height follows the triangle that holds the point: in cell (0, 0)
    // at fx = 0.75, fz = 0.25 the upper-right triangle spans samples (0,0), (1,0), (1,1).
    EXPECT_FLOAT_EQ(t->sampleHeight({107.5f, 0, 202.5f}), 2.5f);
    // The other triangle, over samples (0,0), (0,1) and (1,1): at fx = 0.25, fz = 0.75 the height
    // is 0.25 * 10 = 2.5. Blending all four corners would give 0.25 * 0.75 * 10 = 1.875 at both
    // points, so these two checks tell the methods apart.
    EXPECT_FLOAT_EQ(t->sampleHeight({102.5f, 0, 207.5f}), 2.5f);
    EXPECT_FLOAT_EQ(t->sampleHeight({0, 0, 0}), 0.0f);  // clamped to the corner
    EXPECT_EQ(t->size(), (Vector3{40, 10, 40}));
    EXPECT_EQ(t->position(), (Vector3{100, 5, 200}));
}

TEST(Terrain, HeightBlocksRoundTripAndBadBlocksAreRefused) {
    Runtime rt;
    Terrain* t = terrainAt({}, smallData());
    // The first two arguments are the x and y sample where the block starts. Inside it the outer
    // index runs along z and the inner along x, so block[1][1] = 0.5 lands on sample (2, 3).
    t->setHeights(1, 2, Block{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}});
    EXPECT_EQ(t->getHeights(1, 2, 3, 2), (Block{{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}}));
    EXPECT_FLOAT_EQ(t->getHeights(2, 3, 1, 1)[0][0], 0.5f);  // row y = 3 is along z
    // Sample (2, 3) stands at local (20, 30), and 0.5 * 10 = 5.
    EXPECT_FLOAT_EQ(t->sampleHeight({20, 0, 30}), 5.0f);
    uint64_t before = t->terrainData()->revision();
    EXPECT_TRUE(t->getHeights(0, 0, 0, 0).empty());
    t->setHeights(0, 0, Block{});
    EXPECT_GT(t->terrainData()->revision(), before);  // an empty block still refreshes

    Log::clearLines();
    // Columns 3, 4 and 5 are asked for, but the last one is 4. The write below starts at column 4
    // and is two wide, so it overruns as well; together they make the two "does not fit" errors.
    EXPECT_TRUE(t->getHeights(3, 0, 3, 1).empty());
    t->setHeights(4, 4, Block{{1, 1}});
    t->setHeights(0, 0, Block{{1, 1}, {1}});
    EXPECT_EQ(errorsContaining("does not fit the 5 x 5 height map"), 2u);
    EXPECT_EQ(errorsContaining("row 1 of the block holds 1 samples"), 1u);
    // The uneven block is refused as a whole: its first row would have fitted, yet sample (0, 0)
    // is still 0.
    EXPECT_FLOAT_EQ(t->getHeights(0, 0, 1, 1)[0][0], 0.0f);
}

TEST(Terrain, TreeInstancesKeepEveryAttributeAndTheirWorldPosition) {
    Runtime rt;
    Terrain* t = terrainAt({10, 2, 10}, smallData());
    TreeInstance tree;
    tree.position = {0.25f, 0.0f, 0.5f};
    tree.widthScale = 1.25f;
    tree.heightScale = 0.75f;
    tree.rotation = 2.0f;
    tree.color = {0.5f, 0.6f, 0.7f, 0.8f};
    tree.lightmapColor = {0.1f, 0.2f, 0.3f, 0.4f};
    tree.prototypeIndex = 3;
    TreeInstance other = tree;
    other.position = {1, 1, 1};
    t->setTreeInstances({tree, other});
    ASSERT_EQ(t->treeInstanceCount(), 2);
    EXPECT_EQ(t->treeInstances()[0], tree);
    EXPECT_EQ(t->treeInstances()[1], other);
    // x is 10 + 0.25 * 40 = 20, y is 2 + 0 * 10 = 2 and z is 10 + 0.5 * 40 = 30.
    EXPECT_EQ(t->treeWorldPosition(tree), (Vector3{20, 2, 30}));
}

TEST(Terrain, GeneratedFieldsAreDeterministicAndIslandsSinkAtTheEdge) {
    auto make = [] {
        auto d = std::make_shared<TerrainData>();
        d->name = "island";
        d->heightmapResolution = 65;
        d->size = {1000, 60, 1000};
        d->generator = "perlin";
        d->baseHeight = 0.3f;
        d->noiseAmplitude = 0.6f;
        d->noiseSize = 200;
        d->islandFalloff = 0.3f;
        // heights is read directly below, so the field has to be generated first.
        d->prepare();
        return d;
    };
    auto a = make(), b = make();
    EXPECT_EQ(a->heights, b->heights);
    ASSERT_EQ(a->heights.size(), 65u * 65u);
    // On the data itself sampleHeight takes sample numbers, not units. With 65 samples a side, x =
    // 0 is the edge and 32 the middle, which must rise above 0.3 * 60 = 18.
    EXPECT_FLOAT_EQ(a->sampleHeight(0, 32), 0.0f);
    EXPECT_GT(a->sampleHeight(32, 32), 0.3f * 60.0f);
    EXPECT_LE(a->maxHeight(), 60.0f);
    auto flat = std::make_shared<TerrainData>();
    flat->generator = "flat";
    flat->baseHeight = 0.25f;
    EXPECT_FLOAT_EQ(flat->interpolatedHeight(12, 34), 0.25f * flat->size.y);
}

TEST(Terrain, BadDataIsReportedWithTheAssetsNameAndReplaced) {
    Log::clearLines();
    auto d = std::make_shared<TerrainData>();
    d->name = "broken";
    // The faults build on each other: resolution 1 is raised to 2, which calls for 2 * 2 = 4
    // heights, so the 3 given do not fit and are replaced.
    d->heightmapResolution = 1;
    d->size = {-5, 10, 10};
    d->heights = {0.5f, 0.5f, 0.5f};
    d->treeInstances.push_back(TreeInstance{});  // prototype 0 of none
    d->generator = "mountains";
    // No prepare() was called; asking for the resolution is enough to have the data checked and
    // repaired, which is why heights can be read directly two lines on.
    EXPECT_EQ(d->resolution(), 2);
    EXPECT_EQ(d->terrainSize(), (Vector3{1, 10, 10}));
    EXPECT_EQ(d->heights.size(), 4u);
    EXPECT_EQ(errorsContaining("TerrainData 'broken': heightmapResolution 1 is outside 2..4097"), 1u);
    EXPECT_EQ(errorsContaining("TerrainData 'broken': size.x must be a positive number, not -5"), 1u);
    EXPECT_EQ(errorsContaining("TerrainData 'broken': heights holds 3 samples"), 1u);
    EXPECT_EQ(errorsContaining("unknown generator 'mountains'"), 1u);
    EXPECT_EQ(errorsContaining("1 tree instance(s) name a prototype that does not exist"), 1u);
    // Marking the data changed and preparing it again must not repeat the complaint about the
    // tree.
    d->markChanged();
    d->prepare();
    EXPECT_EQ(errorsContaining("1 tree instance(s) name a prototype"), 1u);  // said once
}

// Asset files fill every field, records included; the asset outlives the scenes using it.
TEST(Terrain, DataComesFromAssetFilesAndOutlivesScenes) {
    namespace fs = std::filesystem;
    TempFolder temp("tendays-terrain");
    const fs::path root = temp.path();
    fs::create_directories(root / "assets");
    fs::create_directories(root / "scenes");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the library reads it.
    std::ofstream(root / "assets" / "island.json") << R"({"assets": [{"type": "TerrainData", "name": "isle",
        "heightmapResolution": 3, "size": [20, 4, 20], "heights": [0, 0, 0, 0, 1, 0, 0, 0, 0],
        "treePrototypes": [{"prefab": "Palm", "colliderRadius": 0.4}],
        "treeInstances": [{"position": [0.5, 0, 0.25], "widthScale": 2, "color": [1, 0, 0, 1]}]}]})";
    std::ofstream(root / "scenes" / "Isle.json") << R"({"objects": [{"name": "Island", "position": [0, 1, 0],
        "components": [{"class": "Terrain", "terrainData": "isle"}, {"class": "TerrainCollider"}]}]})";
    // Declared outside the loop so that it outlives both Runtimes: the second pass gets the same
    // terrain asset, edits included.
    ContentLibrary lib(root);
    for (int pass = 0; pass < 2; ++pass) {
        Runtime rt;
        std::string error;
        auto scene = lib.loadScene("Isle", error);
        ASSERT_TRUE(scene) << error;
        rt.setScene(std::move(scene));
        Terrain* t = rt.findObjectOfType<Terrain>();
        ASSERT_TRUE(t);
        // Three samples over 20 units stand 10 apart, so this is the middle one: 1 * 4 = 4,
        // without the object's y of 1.
        EXPECT_FLOAT_EQ(t->sampleHeight({10, 0, 10}), 4.0f);
        // One tree in the first pass, none in the second, because the first pass removed it.
        ASSERT_EQ(t->treeInstanceCount(), 1 - pass);
        if (pass == 0) {
            TreeInstance tree = t->treeInstances()[0];
            EXPECT_EQ(tree.position, (Vector3{0.5f, 0, 0.25f}));
            EXPECT_FLOAT_EQ(tree.widthScale, 2.0f);
            // heightScale, like colliderHeight below, is absent from the JSON and so keeps its
            // default.
            EXPECT_FLOAT_EQ(tree.heightScale, 1.0f);
            EXPECT_EQ(tree.color, (Color{1, 0, 0, 1}));
            EXPECT_EQ(t->terrainData()->treePrototypes[0].prefab, "Palm");
            EXPECT_FLOAT_EQ(t->terrainData()->treePrototypes[0].colliderHeight, 6.0f);
            t->setTreeInstances({});  // felled: stays felled in the next scene
        }
    }
}
