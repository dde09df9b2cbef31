/*
 * Checks contact, overlap and sweep on pairs of convex shapes built directly from coordinates,
 * with no scene or Runtime. A contact gives a signed gap and a normal, and overlap has to agree
 * with the sign of that gap. A sweep moves the first shape along a vector and reports the fraction
 * of it covered at first touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Narrowphase.h"

using namespace engine;

namespace {
// The size is a half extent, so the default cube is 2 across. The rotation turns the three axes
// and leaves the centre alone.
ConvexShape cube(Vector3 c, float half = 1.0f, Quaternion r = Quaternion::identity()) {
    return ConvexShape::box(c, {r * Vector3::right(), r * Vector3::up(), r * Vector3::forward()}, {half, half, half});
}
}  // namespace

TEST(Narrowphase, SeparationAndNormalForEachKindOfPair) {
    struct Case {
        const char* what;
        ConvexShape a, b;
        float separation;
        Vector3 normal;  // from b towards a
    };
    // A unit half-extent cube turned by 45 degrees reaches sqrt(2) from its centre. From x = 3
    // that leaves 3 - sqrt(2) - 1 = 2 - sqrt(2) to the face at x = 1.
    const float s2 = std::sqrt(2.0f);
    std::vector<Case> cases = {
        {"spheres apart", ConvexShape::sphere({4, 0, 0}, 1), ConvexShape::sphere({0, 0, 0}, 0.5f), 2.5f, {1, 0, 0}},
        {"boxes face to face", cube({3.5f, 0, 0}), cube({0, 0, 0}), 1.5f, {1, 0, 0}},
        {"a box's corner to a face", cube({3, 0, 0}, 1, Quaternion::euler(0, 0, 45)), cube({0, 0, 0}), 2.0f - s2,
         {1, 0, 0}},
        {"a capsule lying over a box", ConvexShape::capsule({0, 2.5f, -1}, {0, 2.5f, 1}, 0.5f), cube({0, 0, 0}), 1.0f,
         {0, 1, 0}},
        {"a sphere over a triangle", ConvexShape::sphere({0.2f, 2, 0.2f}, 0.5f),
         ConvexShape::triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), 1.5f, {0, 1, 0}},
        {"boxes overlapping by 1.5", cube({-0.5f, 0, 0}), cube({0, 0, 0}), -1.5f, {-1, 0, 0}},
        {"a sphere's centre inside a box", ConvexShape::sphere({0.8f, 0, 0}, 0.5f), cube({0, 0, 0}), -0.7f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        narrowphase::Contact k = narrowphase::contact(c.a, c.b);
        // Negative values are depths along the shortest way out: the sphere centred at 0.8 is 0.2
        // from the face at x = 1, plus its radius 0.5, giving -0.7.
        EXPECT_NEAR(k.separation, c.separation, 1e-4f);
        EXPECT_NEAR(k.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(k.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(k.normal.z, c.normal.z, 1e-4f);
        EXPECT_EQ(narrowphase::overlap(c.a, c.b), c.separation < 0);
    }
}

TEST(Narrowphase, SweepsFindTheFirstTouchAndIgnoreMovingApart) {
    narrowphase::SweepHit hit;
    ConvexShape ball = ConvexShape::sphere({-5, 0, 0}, 0.5f);
    ASSERT_TRUE(narrowphase::sweep(ball, {10, 0, 0}, cube({0, 0, 0}), hit));
    // The ball's front starts at -4.5 and meets the face at -1, which is 3.5 of the 10 units.
    EXPECT_NEAR(hit.fraction, 0.35f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_FALSE(hit.startedInside);
    EXPECT_FALSE(narrowphase::sweep(ball, {-10, 0, 0}, cube({0, 0, 0}), hit));
    EXPECT_FALSE(narrowphase::sweep(ball, {0, 10, 0}, cube({0, 0, 0}), hit));  // passes beside it
    // Its lowest point is at 1.5 - 0.5 = 1, exactly on the top face, so only the direction of
    // motion decides whether the sweep hits.
    ConvexShape resting = ConvexShape::sphere({0, 1.5f, 0}, 0.5f);
    EXPECT_FALSE(narrowphase::sweep(resting, {3, 0, 0}, cube({0, 0, 0}, 1), hit));  // slides off along the top
    EXPECT_FALSE(narrowphase::sweep(resting, {0, 1, 0}, cube({0, 0, 0}, 1), hit));  // lifts off
    ASSERT_TRUE(narrowphase::sweep(resting, {0, -1, 0}, cube({0, 0, 0}, 1), hit));  // presses in
    EXPECT_EQ(hit.fraction, 0.0f);
}
