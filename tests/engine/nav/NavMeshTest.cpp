/*
 * Builds navigation meshes from small hand-made geometry and checks what their queries answer:
 * paths, nearest-floor samples and random points, along with builds that must be refused. The
 * query tests get their mesh through buildOrFail, while the refusal test calls the builder itself
 * to read its error. Path tests look at status, length and crossesWall together, since a path can
 * have a plausible length and still cut a corner. Random draws are seeded where a result has to
 * repeat.
 */
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include "engine/core/Random.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavFixtures.h"

using namespace engine;

namespace {
// Uses EXPECT because a fatal gtest assertion can't be used in a function that returns a value. A
// failed build is recorded with the builder's reason and comes back as null.
std::shared_ptr<NavMesh> buildOrFail(const NavGeometry& g, const NavBuildSettings& s = {}) {
    std::string error;
    auto mesh = NavMeshBuilder::build(g, s, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

// No corner of the path may lie inside the wall grown by the agent radius, and no leg may
// cross it.
bool crossesWall(const NavPath& path) {
    // Starts at 1 so that corner i - 1 exists; a path with no corners or one has no leg to test
    // and counts as not crossing.
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            // Samples both ends and 19 points between. The cast keeps k / 20 from being an integer
            // division, which would give 0 up to the last step. A straight leg from x = -8 to 8 is
            // sampled 0.8 apart, so x = -0.8, 0 and 0.8 land in the wall.
            Vector3 p = Vector3::lerp(path.corners[i - 1], path.corners[i], static_cast<float>(k) / 20);
            if (std::abs(p.x) < 1.4f && std::abs(p.z) < 8.4f) return true;
        }
    return false;
}
}  // namespace

// With the wall's corner grown to (1.5, 8.5), the shortest walk is two legs of sqrt(6.5 * 6.5 +
// 8.5 * 8.5), about 10.7 each, and 3 units along the wall's end: 24.4 in total.
TEST(NavMesh, PathGoesRoundTheWall) {
    auto mesh = buildOrFail(navtest::fieldWithWall());
    NavPath path;
    // Has to be fatal: front() and back() below need a path with corners.
    ASSERT_TRUE(mesh->calculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_FALSE(crossesWall(path));
    // Round an end of the wall (which reaches z = 8, plus the radius): about 24.4 units.
    EXPECT_NEAR(path.length(), 24.4f, 1.0f);
    EXPECT_NEAR(path.corners.front().x, -8, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 8, 0.01f);
}

TEST(NavMesh, UnreachableOrOffMeshEndsAtNearestReachablePoint) {
    auto mesh = buildOrFail(navtest::fieldWithPlatform());
    NavPath path;
    // Beyond the field's edge: the end moves onto the mesh, which is reachable.
    ASSERT_TRUE(mesh->calculatePath({-8, 0, 0}, {-40, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The end lies 25.5 units from the point asked for, so Complete speaks of the end after its
    // move onto the mesh and not of the requested point.
    EXPECT_NEAR(path.corners.back().x, -14.5f, 0.4f);
    // A target that is not a number has no nearest point, so the call returns false instead of
    // giving a partial path.
    EXPECT_FALSE(mesh->calculatePath({-8, 0, 0}, {NAN, 0, 0}, path));
    // On the platform, which no ramp reaches: the path stops at the field's nearest corner.
    ASSERT_TRUE(mesh->calculatePath({-8, 0, 0}, {23, 3, 23}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_NEAR(path.corners.back().x, 14.5f, 0.4f);
    EXPECT_NEAR(path.corners.back().z, 14.5f, 0.4f);
}

TEST(NavMesh, SamplePositionFindsTheNearestFloor) {
    auto mesh = buildOrFail(navtest::fieldWithPlatform());
    struct Case {
        Vector3 at;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    // Pairs of rows with the same point fix the distance limit from both sides. The wall's side is
    // 1.5 from its middle, so 3 finds it and 1 does not; the platform is 0.5 below its point, so 1
    // finds it and 0.2 does not. An infinite limit is accepted, a NaN one is a miss.
    const Case cases[] = {
        {{5, 1, 5}, 2, true, {5, 0, 5}},         // above open ground
        {{0, 0, 0}, 3, true, {-1.5f, 0, 0}},     // inside the wall: pushed to its side
        {{0, 0, 0}, 1, false, {}},               // ... but not that close
        {{23, 3.5f, 23}, 1, true, {23, 3, 23}},  // on the platform
        {{23, 3.5f, 23}, 0.2f, false, {}},
        {{40, 0, 0}, 10, false, {}},             // far off the field
        {{-40, 0, 0}, INFINITY, true, {-14.5f, 0, 0}},
        {{NAN, 0, 0}, 10, false, {}},
        {{5, 0, 5}, NAN, false, {}},
    };
    for (const Case& c : cases) {
        NavHit hit;
        EXPECT_EQ(mesh->samplePosition(c.at, c.maxDistance, hit), c.found) << formatVector(c.at);
        // The flag in the hit has to agree with the return value, for misses as well.
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.6f) << formatVector(c.at);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f) << formatVector(c.at);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.6f) << formatVector(c.at);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

TEST(NavMesh, RandomPointsAreOnTheMeshInsideTheRadiusAndFollowTheSeed) {
    auto mesh = buildOrFail(navtest::fieldWithWall());
    auto draw = [&] {
        std::vector<Vector3> points;
        // Seeding inside the lambda makes both calls of draw() start from the same state; seeded
        // outside, the second list would continue the sequence and differ.
        Random::seed(7);
        for (int i = 0; i < 20; ++i) {
            Vector3 p;
            EXPECT_TRUE(mesh->randomPointInCircle({-8, 0, 0}, 4, p));
            points.push_back(p);
        }
        return points;
    };
    auto first = draw();
    for (Vector3 p : first) {
        EXPECT_LE(Vector3::distance(p, {-8, 0, 0}), 4.0f + 1e-4f);
        NavHit hit;
        // A centimetre-sized search shows that the point lies on the mesh itself and not merely
        // near it.
        EXPECT_TRUE(mesh->samplePosition(p, 0.01f, hit));
    }
    // Guards against a generator that returns one fixed point, which would pass the radius, mesh
    // and repeat checks.
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(draw(), first);
    Vector3 anywhere;
    ASSERT_TRUE(mesh->randomPoint(anywhere));
    EXPECT_LE(std::abs(anywhere.x), 14.6f);
}

TEST(NavMesh, BadInputIsRefusedWithTheReason) {
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0;
    NavBuildSettings steep;
    steep.maxSlope = 90;
    NavBuildSettings tiny;
    tiny.agentRadius = 20;  // erodes the whole field
    NavGeometry nan;
    nan.addTriangle({0, 0, 0}, {NAN, 0, 1}, {1, 0, 0}, NavSurface::Ground);
    struct Case {
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* error;
    };
    // Each row has one thing wrong, so the reason can't come from a different check. The slope of
    // 90 is the first value outside its range.
    const Case cases[] = {
        {navtest::fieldWithWall(), zeroCell, "cellSize: must be 0.01 or more (found 0)"},
        {navtest::fieldWithWall(), steep, "maxSlope: must be from 0 to below 90 (found 90)"},
        {NavGeometry{}, {}, "there is no geometry to build from"},
        {nan, {}, "the geometry has a vertex that is not a finite number"},
        {navtest::fieldWithWall(), tiny, "no walkable ground"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NavMeshBuilder::build(c.geometry, c.settings, error));
        // Looks for the text inside the message, so the builder may put more words around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(NavMesh, TilesJoinAcrossTheirEdges) {
    // Small tiles cut the field into a grid; the path must still be the same walk.
    NavBuildSettings small;
    small.tileSize = 16;
    auto tiled = buildOrFail(navtest::fieldWithWall(), small);
    // Shows that the field really was cut up; on a single tile the path checks below would say
    // nothing about joins.
    EXPECT_GT(tiled->tileCount(), 16);
    NavPath path;
    ASSERT_TRUE(tiled->calculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_FALSE(crossesWall(path));
    EXPECT_NEAR(path.length(), 24.4f, 1.0f);
}

TEST(NavMesh, PathsAreWithinAFewPercentOfTheShortest) {
    // A field strewn with rocks; Detour's own exhaustive search gives the reference length.
    NavGeometry g;
    g.addQuad({-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}, NavSurface::Ground);
    // Fixes the rocks, so a failing pair of points can be met again on the same field.
    Random::seed(3);
    for (int i = 0; i < 60; ++i)
        g.addBox({Random::range(-35.0f, 35.0f), 1, Random::range(-35.0f, 35.0f)},
                 {Random::range(1.0f, 5.0f), 2, Random::range(1.0f, 8.0f)}, Quaternion::euler(0, Random::range(0.0f, 90.0f), 0),
                 NavSurface::Obstacle);
    auto mesh = buildOrFail(g);
    dtNavMeshQuery& q = mesh->query();
    // Half extents of the box in which Detour looks for a polygon round a point: 2 units to the
    // sides, 4 up and down.
    const float half[3] = {2, 4, 2};
    int compared = 0;
    for (int i = 0; i < 40; ++i) {
        Vector3 a, b;
        ASSERT_TRUE(mesh->randomPoint(a) && mesh->randomPoint(b));
        NavPath ours;
        ASSERT_TRUE(mesh->calculatePath(a, b, ours));
        dtPolyRef sa = 0, sb = 0;
        float pa[3], pb[3], corners[256 * 3];
        // Passes the vector as three floats starting at x. The nearest point goes to pa, and the
        // reference path starts from there.
        q.findNearestPoly(&a.x, half, &mesh->filter(), &sa, pa);
        q.findNearestPoly(&b.x, half, &mesh->filter(), &sb, pb);
        dtPolyRef polys[1024];
        int np = 0, nc = 0;
        // When the goal can't be reached, findPath still gives a corridor, ending at the polygon
        // it found nearest to the goal. That is why the last polygon is compared with sb below.
        q.findPath(sa, sb, pa, pb, &mesh->filter(), polys, &np, 1024);
        q.findStraightPath(pa, pb, polys, np, corners, nullptr, nullptr, &nc, 256);
        if (polys[np - 1] != sb) continue;  // a rock walled it in; not a fair comparison
        float reference = 0;
        for (int k = 1; k < nc; ++k)
            reference += Vector3::distance({corners[k * 3 - 3], corners[k * 3 - 2], corners[k * 3 - 1]},
                                           {corners[k * 3], corners[k * 3 + 1], corners[k * 3 + 2]});
        EXPECT_EQ(ours.status, NavPathStatus::Complete);
        // Five percent over the reference, plus a hundredth so that very short walks don't fail on
        // rounding: a reference of 40 allows 42.01.
        EXPECT_LE(ours.length(), reference * 1.05f + 0.01f) << formatVector(a) << " -> " << formatVector(b);
        ++compared;
    }
    // Skipped pairs check nothing, so at least 31 of the 40 must have been compared.
    EXPECT_GT(compared, 30);
}
