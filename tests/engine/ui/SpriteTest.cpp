#include <gtest/gtest.h>

#include "engine/ui/Sprite.h"

using namespace engine;

namespace {
// A 2 x 2, 24-bit BMP: rows are stored bottom first, pixels as blue, green, red.
std::vector<uint8_t> bmp2x2() {
    std::vector<uint8_t> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                              40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                              16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0, 0, 255, 0, 255, 0, 0, 0,        // bottom row: red, green
                              255, 0, 0, 255, 255, 255, 0, 0};  // top row: blue, white
    return b;
}
}  // namespace

TEST(Sprite, DecodesImageBytesTopRowFirst) {
    std::string error;
    auto s = Sprite::fromBytes("MoreAppIcon_0.png", bmp2x2(), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->height, 2);
    ASSERT_EQ(s->pixels.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(s->pixels.begin(), s->pixels.begin() + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(std::vector<uint8_t>(s->pixels.begin() + 8, s->pixels.begin() + 12), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(Sprite, BytesThatAreNoImageAreReported) {
    std::string error;
    EXPECT_FALSE(Sprite::fromBytes("icon.png", {'<', 'h', 't', 'm', 'l', '>'}, error));
    EXPECT_EQ(error.rfind("'icon.png' is not an image", 0), 0u) << error;
    EXPECT_FALSE(Sprite::fromFile("/nonexistent/icon.png", error));
    EXPECT_EQ(error, "cannot read '/nonexistent/icon.png'");
}

// A 54-byte header claiming 16384 x 16384 pixels would have the decoder allocate a gigabyte
// and fill it from nothing.
TEST(Sprite, ImagesClaimingTooManyPixelsAreRefused) {
    std::vector<uint8_t> b = bmp2x2();
    b.resize(54);
    b[18] = 0, b[19] = 0x40, b[22] = 0, b[23] = 0x40;  // width and height 0x4000
    std::string error;
    EXPECT_FALSE(Sprite::fromBytes("icon.bmp", b, error));
    EXPECT_EQ(error, "'icon.bmp' is too large: 16384 x 16384 (at most 16777216 pixels)");
}
