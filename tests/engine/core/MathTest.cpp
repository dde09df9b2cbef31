#include "engine/core/Math.h"

#include <gtest/gtest.h>

using engine::Vector3;

TEST(Vector3, SlerpTurnsTheDirectionAndBlendsTheLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0.5f, {h, 0, h}},           // a quarter turn, half way
        {{2, 0, 0}, {0, 0, 4}, 0.5f, {3 * h, 0, 3 * h}},   // the length moves linearly
        {{1, 0, 0}, {0, 0, 1}, 2, {0, 0, 1}},              // t is clamped
        {{0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}},       // from nothing: a straight line
        {{1, 1, 1}, {2, 2, 2}, 0.5f, {1.5f, 1.5f, 1.5f}},  // one direction: only the length
    };
    for (const Case& c : cases) {
        const Vector3 r = Vector3::slerp(c.a, c.b, c.t);
        EXPECT_NEAR(Vector3::distance(r, c.expected), 0, 1e-5f) << r.x << " " << r.y << " " << r.z;
    }
    const Vector3 across = Vector3::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);  // opposite: some right angle
    EXPECT_NEAR(across.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(across.x, 0, 1e-5f);
}
