#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Value.h"

using namespace engine;

// A float read as an int truncates like a cast but never leaves the int32 range.
TEST(ValueTest, FloatsReadAsIntsStayInRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in;
        int32_t out;
    } cases[] = {
        {2.9f, 2},         {-2.9f, -2},          {1e20f, INT32_MAX},   {-1e20f, INT32_MIN},
        {inf, INT32_MAX},  {-inf, INT32_MIN},    {std::numeric_limits<float>::quiet_NaN(), 0},
        {2147483648.0f, INT32_MAX}, {-2147483648.0f, INT32_MIN}, {2147483520.0f, 2147483520},
    };
    for (const auto& c : cases) EXPECT_EQ(Value(c.in).asInt(), c.out) << c.in;
}
