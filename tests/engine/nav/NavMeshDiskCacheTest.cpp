/*
 * Checks that navigation meshes saved to disk under a key come back usable, and that a missing or
 * damaged file only means no mesh. The cache folder and the read-only packed folder are static
 * settings shared by the whole process, so the tests set them and put them back. Load looks in the
 * cache folder first and then in the packed one; save writes only to the cache folder. The last
 * test runs the real game host twice on one data folder and counts the builds.
 */
#include "engine/nav/NavMeshDiskCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"
#include "engine/platform/GameHost.h"
#include "tests/engine/nav/NavFixtures.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
// Points the cache at a fresh folder for one test. The destructor's body runs before the member is
// destroyed, so the cache has let go of the path by the time the temporary folder goes.
struct CacheFolder {
    TempFolder temp{"navcache"};
    CacheFolder() { NavMeshDiskCache::setFolder(temp.path() / "navcache"); }
    ~CacheFolder() { NavMeshDiskCache::setFolder({}); }
};

std::shared_ptr<NavMesh> built() {
    std::string error;
    auto mesh = NavMeshBuilder::build(navtest::fieldWithWall(), {}, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

std::string logText() {
    std::string all;
    for (const auto& l : Log::lines()) all += l + "\n";
    return all;
}

// The wall stands between the two points, so the length depends on the way found round it and not
// just on the 16 units between them.
float pathLength(NavMesh& mesh) {
    NavPath p;
    EXPECT_TRUE(mesh.calculatePath({-8, 0, 0}, {8, 0, 0}, p));
    return p.length();
}
}  // namespace

TEST(NavMeshDiskCache, AMeshReadBackFindsTheSamePaths) {
    CacheFolder cache;
    auto mesh = built();
    ASSERT_TRUE(NavMeshDiskCache::save("Field#00ff", *mesh));
    EXPECT_TRUE(std::filesystem::exists(NavMeshDiskCache::fileFor("Field#00ff")));
    auto back = NavMeshDiskCache::load("Field#00ff", {});
    // Equal counts alone could hide damaged contents, so a path is also searched on the mesh read
    // back.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tileCount(), mesh->tileCount());
    EXPECT_EQ(back->polygonCount(), mesh->polygonCount());
    EXPECT_FLOAT_EQ(pathLength(*back), pathLength(*mesh));
    EXPECT_FALSE(NavMeshDiskCache::load("Field#0100", {})) << "another key is another file";
}

// The meshes a browser's pack ships: read when the data folder has none under the key, never
// written, and the data folder's own file wins.
TEST(NavMeshDiskCache, APackedFolderAnswersKeysTheCacheFolderLacks) {
    TempFolder packed{"navpack"};
    auto mesh = built();
    // Save writes only to the cache folder, so the pack is made by using its folder as the cache
    // for a moment; the CacheFolder below then switches to an empty one.
    NavMeshDiskCache::setFolder(packed.path());
    ASSERT_TRUE(NavMeshDiskCache::save("Field#00ff", *mesh));
    CacheFolder cache;
    NavMeshDiskCache::setPackedFolder(packed.path());
    auto back = NavMeshDiskCache::load("Field#00ff", {});
    ASSERT_TRUE(back) << "the packed mesh was not read";
    EXPECT_FLOAT_EQ(pathLength(*back), pathLength(*mesh));
    EXPECT_FALSE(std::filesystem::exists(NavMeshDiskCache::fileFor("Field#00ff"))) << "reading copied the file";
    EXPECT_FALSE(NavMeshDiskCache::load("Field#0100", {})) << "a key neither folder has";

    // A damaged packed file is refused as a damaged cache file is.
    { std::ofstream(packed.path() / "Field_0200.navmesh", std::ios::binary) << "TDNAV001 torn"; }
    // The '#' of a key becomes '_' in the file name, so this key does lead to the torn file and
    // the load does not fail merely for want of one.
    EXPECT_FALSE(NavMeshDiskCache::load("Field#0200", {}));

    // The cache folder's file comes first: a mesh of another shape under the same key.
    std::string error;
    auto other = NavMeshBuilder::build(navtest::fieldWithWall(), NavBuildSettings{}, error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(NavMeshDiskCache::save("Field#00ff", *other));
    std::filesystem::resize_file(packed.path() / "Field_00ff.navmesh", 3);  // the packed one is now unreadable
    EXPECT_TRUE(NavMeshDiskCache::load("Field#00ff", {})) << "the cache folder's own file was not read first";
    // CacheFolder resets only its own setting; the packed folder would otherwise stay set for the
    // tests that follow.
    NavMeshDiskCache::setPackedFolder({});
}

TEST(NavMeshDiskCache, DamagedFilesAreIgnoredWithALogLine) {
    CacheFolder cache;
    auto mesh = built();
    const std::filesystem::path file = NavMeshDiskCache::fileFor("Field#1");
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* says;
    };
    // The flipped bit is in the middle, past the header, so only the checksum can notice it. A
    // third of the file is still longer than a header, which is why it fails on the checksum and
    // not as too short. The 64 x's are long enough too, but do not start as a cache file does.
    const Case cases[] = {
        {"a flipped byte", [](std::string& b) { b[b.size() / 2] ^= 0x40; }, "checksum"},
        {"cut short", [](std::string& b) { b.resize(b.size() / 3); }, "checksum"},
        {"empty", [](std::string& b) { b.clear(); }, "too short"},
        {"something else", [](std::string& b) { b = std::string(64, 'x'); }, "not a navigation cache file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved again for each case, because the one before left a damaged file under this key.
        ASSERT_TRUE(NavMeshDiskCache::save("Field#1", *mesh));
        std::string bytes;
        {
            // The inner block closes the reader before the same file is opened for writing.
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the load reads the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // Two cases expect the word "checksum"; without clearing, the second could pass on the
        // line logged for the first.
        Log::clearLines();
        EXPECT_FALSE(NavMeshDiskCache::load("Field#1", {}));
        EXPECT_NE(logText().find(c.says), std::string::npos) << logText();
    }
}

TEST(NavMeshDiskCache, WithoutAFolderNothingIsWritten) {
    NavMeshDiskCache::setFolder({});
    auto mesh = built();
    // Save reports failure by its result, so a caller without a data folder simply carries on with
    // the mesh it has.
    EXPECT_FALSE(NavMeshDiskCache::save("Field#2", *mesh));
    EXPECT_FALSE(NavMeshDiskCache::load("Field#2", {}));
}

TEST(NavMeshDiskCache, ASecondStartOfTheIslandReadsItsMeshInsteadOfBuildingIt) {
    TempFolder data("navcache-host");
    // Each call makes a host and destroys it on return, so only the data folder carries over from
    // one start to the next. The ASSERTs leave just the lambda, which must return void for them to
    // compile.
    auto loadIsland = [&] {
        NavMeshCache::clear();  // a new process remembers nothing
        GameHostOptions o;
        o.dataDir = data.path();
        GameHost host(o);
        ASSERT_TRUE(host.ok()) << host.error();
        host.runtime().requestLoad("GamePlay_Surv");
        // The load is only requested above; it takes place in this frame.
        host.runtime().frame();
        ASSERT_EQ(host.runtime().scene().name(), "GamePlay_Surv");
        ASSERT_TRUE(Navigation::current()->mesh());
    };
    // The count runs on for the whole process, so only the difference from here says anything.
    int before = NavMeshCache::buildCount();
    loadIsland();
    EXPECT_EQ(NavMeshCache::buildCount(), before + 1);
    EXPECT_FALSE(std::filesystem::is_empty(data.path() / "navcache"));
    loadIsland();
    EXPECT_EQ(NavMeshCache::buildCount(), before + 1) << "the second start took the mesh from the data folder";
}
