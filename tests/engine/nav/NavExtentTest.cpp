/*
 * Checks the limits on how far and how wide navigation geometry may reach. The same limits are
 * tried at three levels: the mesh builder given raw geometry, the extent check given bare corners,
 * and the content library given a scene as JSON, where the message must also name the object at
 * fault. Two limits recur: 100000 units from the origin on an axis, and 4096 tiles in the whole
 * grid. The first protects the arithmetic and the second the size of the build, so geometry can
 * pass one and fail the other.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
// Tiles of 16 units, so the tile limit is crossed by a field of about a kilometre.
NavBuildSettings smallTiles() {
    NavBuildSettings s;
    s.cellSize = 1;
    // Counted in cells; with cells of 1 unit a tile is 16 units wide, and 64 x 64 of them, 1024
    // units a side, reach the limit of 4096.
    s.tileSize = 16;
    return s;
}

// Makes a flat square whose lowest corner is at the given point, so its far edge lies size units
// beyond it.
NavGeometry patchAt(Vector3 at, float size = 4) {
    NavGeometry g;
    g.addQuad(at, at + Vector3{0, 0, size}, at + Vector3{size, 0, size}, at + Vector3{size, 0, 0}, NavSurface::Ground);
    return g;
}
}  // namespace

// Far geometry once overflowed the tile count (the build then never ended) or quietly made one
// tile; each is now refused before any voxel is made, with the reason.
TEST(NavExtent, GeometryTooFarOrTooWideIsRefusedByTheBuilder) {
    NavGeometry twoFar = patchAt({0, 0, 0});
    // The far edge is at 1036 + 4 = 1040, and 1040 / 16 = 65 tiles a side, 4225 in all. Both
    // patches are tiny: it is the empty span between them that counts.
    twoFar.append(patchAt({1036, 0, 1036}));  // 65 x 65 tiles of 16
    NavGeometry wideBox;
    // The box is centred on the origin, so it reaches half its size each way: -1000000 across and
    // -0.6 down.
    wideBox.addBox({0, 0, 0}, {2e6f, 1.2f, 2e6f}, Quaternion::identity(), NavSurface::Ground);
    struct Case {
        const char* what;
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* error;
    };
    // Messages print the float actually stored, which is why 1e12 appears as 999999995904, the
    // nearest float to it.
    const Case cases[] = {
        {"a box two million across", wideBox, {},
         "the geometry reaches (-1000000, -0.6, -1000000), beyond the 100000 units from the origin a navigation "
         "mesh covers"},
        {"a patch at -3.4e38", patchAt({-3.4e38f, 0, 0}), {}, "the geometry reaches (-3.4e+38, 0, 0), beyond"},
        {"a patch at 1e12", patchAt({1e12f, 0, 0}), {}, "the geometry reaches (999999995904, 0, 0), beyond"},
        {"a patch just beyond the limit", patchAt({100001, 0, 0}), {}, "the geometry reaches (100001, 0, 0), beyond"},
        {"two patches 65 tiles apart", twoFar, smallTiles(),
         "the geometry spans 1040 x 1040 units, 65 x 65 tiles of 16 units, more than the 4096 a navigation mesh "
         "holds; raise tileSize or cellSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(NavMeshBuilder::build(c.geometry, c.settings, error));
        // Only the beginning is compared, so the rows that stop at "beyond" leave the rest of the
        // sentence open.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
}

TEST(NavExtent, TheLimitsLieWhereTheySay) {
    const NavBuildSettings s = smallTiles();
    const float inf = INFINITY, far = NavMeshBuilder::kMaxCoordinate;
    struct Case {
        Vector3 lo, hi;
        bool fits;
    };
    // One unit past 1024 needs a 65th column, and 65 x 64 = 4160 is over the limit. The row of
    // 4096 tiles ends at 65536, still inside the coordinate limit, so it tests the tile count
    // alone. NaN compares false with any number, so a plain "greater than the limit" test would
    // let it through.
    const Case cases[] = {
        {{0, 0, 0}, {64 * 16, 1, 64 * 16}, true},          // 64 x 64 tiles: just the limit
        {{0, 0, 0}, {64 * 16 + 1, 1, 64 * 16}, false},     // 65 x 64
        {{0, 0, 0}, {4096 * 16, 1, 1}, true},              // one row of 4096
        {{-far, 0, -far}, {-far + 10, 0, -far + 10}, true},
        {{-far - 16, 0, 0}, {-far, 0, 1}, false},
        {{0, 0, 0}, {1, 810, 1}, true},                    // 8100 cells of 0.1 with the agent's 2
        {{0, 0, 0}, {1, 820, 1}, false},
        {{0, 0, 0}, {inf, 0, 1}, false},
        {{NAN, 0, 0}, {1, 0, 1}, false},
    };
    for (const Case& c : cases) {
        // An empty reason means that the extent fits.
        std::string why = NavMeshBuilder::checkExtent(c.lo, c.hi, s);
        EXPECT_EQ(why.empty(), c.fits) << formatVector(c.lo) << " to " << formatVector(c.hi) << ": " << why;
    }
}

// The scene is refused at load as other bad content is, naming the object out of reach; what
// the mesh is not built from (a trigger, a body, an inactive object) may lie anywhere.
TEST(NavExtent, ASceneReachingTooFarIsRefusedNamingTheObject) {
    // Put in each scene, so that there is always valid geometry beside the object under test and
    // the message has to pick the right one.
    const std::string ground =
        R"({"name": "Ground", "components": [{"class": "BoxCollider", "size": [40, 1, 40]}]})";
    struct Case {
        const char* what;
        const char* object;
        const char* error;  // empty: the scene loads
    };
    // 3e38 + 3e38 is past the largest float, about 3.4e38, so Farther's world position becomes inf
    // although each number in the file is finite. Islet ends at 90000.5 and Ground begins at -20:
    // a span of 90020.5, which at 38.4 units a tile is 2344.3, rounded up to 2345. Neither object
    // breaks the coordinate limit alone.
    const Case cases[] = {
        {"a box two million across", R"({"name": "Slab", "components": [{"class": "BoxCollider", "size": [2e6, 1.2, 2e6]}]})",
         "object Slab: BoxCollider: its walkable shape reaches (-1000000, -0.6, -1000000), beyond the 100000 units"},
        {"an object at -3.4e38", R"({"name": "Rock", "position": [-3.4e38, 0, 0], "components": [{"class": "BoxCollider"}]})",
         "object Rock: BoxCollider: its walkable shape reaches (-3.4e+38, -0.5, -0.5), beyond"},
        {"a world position beyond the float range",
         R"({"name": "Far", "position": [3e38, 0, 0], "children": [{"name": "Farther", "position": [3e38, 0, 0],
             "components": [{"class": "BoxCollider"}]}]})",
         "object Far/Farther: BoxCollider: its walkable shape reaches (inf, -0.5, -0.5), which is not a finite position"},
        {"a scale beyond the float range",
         R"({"name": "Huge", "scale": [3e38, 1, 1], "components": [{"class": "BoxCollider", "size": [4, 1, 1]}]})",
         "object Huge: BoxCollider: its walkable shape reaches (-inf, nan, nan), which is not a finite position"},
        {"two boxes too far apart", R"({"name": "Islet", "position": [90000, 0, 90000], "components": [{"class": "BoxCollider"}]})",
         "object Islet: BoxCollider: with 'Ground' the walkable geometry spans 90020.5 x 90020.5 units, 2345 x 2345 "
         "tiles of 38.4 units, more than the 4096 a navigation mesh holds"},
        {"open water too wide", R"({"name": "Sea", "components": [{"class": "NavOpenWater", "outerRadius": 2e5}]})",
         "object Sea: NavOpenWater: its walkable shape reaches (-200000, 0, -200000), beyond"},
        {"a trigger far out",
         R"({"name": "Zone", "position": [-3.4e38, 0, 0], "components": [{"class": "BoxCollider", "isTrigger": true}]})",
         ""},
        {"a body far out",
         R"({"name": "Crate", "position": [-3.4e38, 0, 0], "components": [{"class": "BoxCollider"}, {"class": "RigidBody"}]})",
         ""},
        {"an inactive box far out",
         R"({"name": "Spare", "active": false, "position": [-3.4e38, 0, 0], "components": [{"class": "BoxCollider"}]})",
         ""},
    };
    Runtime rt;
    TempFolder temp("tendays-navextent");
    ContentLibrary lib(temp.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // The name passed for the text, far.json, is what the error must begin with.
        auto scene = lib.loadSceneText("Far", R"({"objects": [)" + ground + ", " + c.object + "]}", "far.json", error);
        // An empty expected error marks the cases that must load.
        if (!*c.error) {
            EXPECT_TRUE(scene) << error;
            continue;
        }
        EXPECT_FALSE(scene);
        const std::string want = std::string("far.json: ") + c.error;
        EXPECT_EQ(error.substr(0, want.size()), want);
    }
}
