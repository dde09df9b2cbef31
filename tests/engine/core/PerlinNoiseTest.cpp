#include <gtest/gtest.h>

#include "engine/core/Math.h"

using engine::mathf::perlinNoise;

// The usual 2D gradient noise, mapped to [0, 1]: one half on every lattice point, smooth in
// between, the same value for the same point, and spread over most of the range.
TEST(PerlinNoise, GradientNoiseInZeroToOne) {
    for (float x : {0.0f, 1.0f, -3.0f, 150.0f})
        for (float y : {0.0f, 2.0f, -7.0f})
            EXPECT_FLOAT_EQ(perlinNoise(x, y), 0.5f) << x << " " << y;
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            float x = i * 0.173f - 17, y = j * 0.219f - 21;
            float n = perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            EXPECT_NEAR(perlinNoise(x + 1e-3f, y), n, 0.01f);  // continuous
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_EQ(perlinNoise(12.34f, 5.67f), perlinNoise(12.34f, 5.67f));
    EXPECT_NE(perlinNoise(0.5f, 0.5f), perlinNoise(1.5f, 0.5f));
}
