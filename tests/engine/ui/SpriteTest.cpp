#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>

#include "engine/render/PngFile.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TempFolder.h"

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

// Found by fuzzing: an 18-byte TGA header claiming 4096 x 4096 pixels, stored plainly or
// run-length coded, had the decoder allocate 64 MB and spend seconds filling it from nothing.
// A picture needs bytes in proportion; a real dense one (one colour, deflated) still decodes.
TEST(Sprite, AFewBytesClaimingAHugePictureAreRefused) {
    struct Case {
        const char* what;
        uint8_t imageType;
    };
    for (const Case c : {Case{"plain", 2}, Case{"run-length coded", 10}}) {
        // id length, no colour map, the type, the colour map's fields, origin, 4096 x 4096, 32 bits.
        const std::vector<uint8_t> tga = {0, 0, c.imageType, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x10, 32, 0};
        std::string error;
        EXPECT_FALSE(Sprite::fromBytes("MoreAppIcon_3.png", tga, error)) << c.what;
        EXPECT_EQ(error, "'MoreAppIcon_3.png' claims 4096 x 4096 pixels in 18 bytes, more than any image holds")
            << c.what;
    }
    TempFolder temp("tendays-sprite");
    PixelImage grey{1024, 1024, std::vector<uint8_t>(size_t{1024} * 1024 * 4, 90)};
    std::string error;
    ASSERT_TRUE(PngFile::write(temp.path() / "grey.png", grey, error)) << error;
    auto s = Sprite::fromFile(temp.path() / "grey.png", error);
    ASSERT_TRUE(s) << error << " (" << std::filesystem::file_size(temp.path() / "grey.png") << " bytes)";
    EXPECT_EQ(s->width, 1024);
    EXPECT_EQ(s->pixels[4 * 1000 + 1], 90);
}

// Found by fuzzing: a PNM header whose width has more digits than an int holds overflowed the
// decoder's arithmetic (undefined behaviour). The game reads no PNM: such bytes are no image.
TEST(Sprite, APnmHeaderIsNoImage) {
    const std::string header = "P5383333333111111111122112s21111.\xf8";
    std::string error;
    EXPECT_FALSE(Sprite::fromBytes("MoreAppIcon_4.png", std::vector<uint8_t>(header.begin(), header.end()), error));
    EXPECT_EQ(error.rfind("'MoreAppIcon_4.png' is not an image", 0), 0u) << error;
}

// Found by fuzzing: a JPEG Huffman table whose sixteen code counts add up to more than 256 had
// the decoder write past the table. Such a file is no image; a JPEG as an encoder writes it
// decodes.
TEST(Sprite, AJpegHuffmanTableOfMoreThan256CodesIsRefused) {
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x33, 0x00};  // one DC table
    for (int i = 0; i < 16; ++i) jpeg.push_back(i < 15 ? 20 : 0);          // 300 codes
    jpeg.resize(jpeg.size() + 300, 1);
    std::string error;
    EXPECT_FALSE(Sprite::fromBytes("MoreAppIcon_5.png", jpeg, error));
    EXPECT_EQ(error, "'MoreAppIcon_5.png' is not an image: a JPEG Huffman table holds more than 256 codes");

    std::vector<uint8_t> written;
    const std::vector<uint8_t> red = [] {
        std::vector<uint8_t> px;
        for (int i = 0; i < 16 * 16; ++i) px.insert(px.end(), {230, 20, 20});
        return px;
    }();
    stbi_write_jpg_to_func(
        [](void* to, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(to);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &written, 16, 16, 3, red.data(), 90);
    auto s = Sprite::fromBytes("icon.jpg", written, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->width, 16);
    EXPECT_NEAR(s->pixels[0], 230, 8);
}

// Found by fuzzing: a PNG whose only image chunk is empty once had the decoder copy into a
// null buffer. It is refused (or decoded), never undefined.
TEST(Sprite, APngWithAnEmptyImageChunkIsHandled) {
    const std::vector<uint8_t> png = {
        137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,   32,  0,   0,
        0,   32,  8,   6,   0,   0,   0,   19,  0,   0,   0,   0,   0,   0,   0,   73,  68,  65,  84,  120, 218, 237,
        214, 249, 13,  128, 255, 255, 255, 78,  95,  9,   49,  69,  80,  9,   21,  211, 21,  22,  1,   18,  25,  62,
        118, 241, 8,   77,  224, 148, 255, 132, 124, 44,  203, 190, 158, 51,  23,  6,   24,  160, 63,  23,  247, 142,
        109, 34,  224, 138, 223, 235, 115, 192, 51,  62,  130, 32,  42,  222, 139, 32,  206, 33,  124, 223, 197, 33,
        117, 220, 35,  222, 130, 32,  43,  94,  139, 32,  51,  94,  131, 32,  59,  254, 134, 208, 254, 3,   18,  123,
        64,  226, 20,  72,  220, 3,   18,  55,  161, 196, 91,  32,  241, 26,  74,  204, 3,   18,  19,  145, 135, 82,
        3,   126, 1,   40,  46,  127, 223, 87,  212, 121, 217, 44,  0,   0,   0,   0,   73,  69,  78,  68,  174, 66,
        96,  130};
    std::string error;
    auto s = Sprite::fromBytes("MoreAppIcon_1.png", png, error);
    if (s) EXPECT_EQ(s->pixels.size(), static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4);
    else EXPECT_NE(error.find("'MoreAppIcon_1.png'"), std::string::npos) << error;
}

// Found by fuzzing: a 218-byte PNG whose image chunk claims 2 GB had the decoder allocate it
// before finding the data missing. The decoder's allocations are capped; the file is refused.
TEST(Sprite, AChunkClaimingGigabytesIsRefused) {
    const std::vector<uint8_t> png = {
        137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0,
        0, 32, 8, 6, 0, 0, 0, 115, 122, 122, 244, 0, 0, 0, 121, 73, 68, 65, 84, 120, 218, 237,
        214, 185, 13, 192, 32, 16, 68, 209, 41, 194, 117, 82, 9, 197, 110, 7, 32, 2, 75, 100, 230, 216,
        50, 96, 32, 32, 125, 44, 10, 32, 32, 32, 32, 123, 10, 32, 32, 32, 32, 32, 32, 34, 65, 112,
        112, 84, 105, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 137, 80, 78,
        71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8,
        6, 0, 0, 0, 115, 122, 122, 244, 0, 0, 0, 121, 73, 68, 65, 121, 73, 68, 65, 84, 120, 218,
        237, 214, 185, 13, 192, 32, 16, 68, 209, 41, 194, 117, 82, 9, 197, 110, 161, 84, 128, 43, 0, 21,
        132, 63, 114, 178, 247, 75, 236, 193, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130};
    std::string error;
    EXPECT_FALSE(Sprite::fromBytes("MoreAppIcon_2.png", png, error));
    EXPECT_NE(error.find("'MoreAppIcon_2.png' is not an image"), std::string::npos) << error;
}

TEST(Sprite, ShapesDrawnInCodeAreWhiteWithTheirOutlineInTheAlpha) {
    struct Case {
        const char* shape;
        int w, h;
        std::pair<int, int> opaque, clear;
    };
    const Case cases[] = {
        {"circle", 64, 64, {32, 32}, {1, 1}},
        {"ring", 64, 64, {32, 2}, {32, 32}},
        {"rounded", 128, 64, {64, 32}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> px;
        ASSERT_TRUE(engine::Sprite::drawShape(c.shape, c.w, c.h, px)) << c.shape;
        ASSERT_EQ(px.size(), static_cast<size_t>(c.w * c.h * 4)) << c.shape;
        auto alpha = [&](std::pair<int, int> p) { return px[(static_cast<size_t>(p.second) * c.w + p.first) * 4 + 3]; };
        EXPECT_EQ(alpha(c.opaque), 255) << c.shape;
        EXPECT_EQ(alpha(c.clear), 0) << c.shape;
        EXPECT_EQ(px[0], 255) << c.shape << " is white";
    }
    std::vector<uint8_t> px;
    EXPECT_FALSE(engine::Sprite::drawShape("star", 64, 64, px));
    EXPECT_FALSE(engine::Sprite::drawShape("circle", 0, 64, px));
}

TEST(Sprite, PartsArePaintedInOrderInTheirColoursAndTurns) {
    // A 100 x 100 picture: a red box on the left half, a green ellipse over its middle, and a
    // thin blue bar turned upright at the right.
    const std::vector<SpritePart> parts = {
        {"box", {0.25f, 0.5f}, {0.5f, 1}, 0, Color{1, 0, 0, 1}},
        {"ellipse", {0.5f, 0.5f}, {0.4f, 0.4f}, 0, Color{0, 1, 0, 1}},
        {"box", {0.85f, 0.5f}, {0.6f, 0.06f}, 90, Color{0, 0, 1, 1}},
        {"triangle", {0.85f, 0.15f}, {0.2f, 0.2f}, 0, Color{1, 1, 1, 0.5f}},
    };
    std::vector<uint8_t> px;
    ASSERT_TRUE(Sprite::drawParts(parts, 100, 100, px));
    ASSERT_EQ(px.size(), 100u * 100u * 4u);
    struct Probe {
        int x, y;
        uint8_t r, g, b, a;
        const char* what;
    };
    const Probe probes[] = {
        {10, 50, 255, 0, 0, 255, "the red box"},
        {45, 50, 0, 255, 0, 255, "the ellipse over the box"},
        {60, 50, 0, 255, 0, 255, "the ellipse beyond the box"},
        {75, 50, 0, 0, 0, 0, "nothing between"},
        {85, 70, 0, 0, 255, 255, "the bar, turned upright"},
        {95, 50, 0, 0, 0, 0, "beside the bar"},
        {85, 12, 255, 255, 255, 128, "the triangle, half seen"},
        {77, 7, 0, 0, 0, 0, "beside the triangle's point"},
    };
    for (const Probe& p : probes) {
        const uint8_t* q = &px[(static_cast<size_t>(p.y) * 100 + static_cast<size_t>(p.x)) * 4];
        EXPECT_EQ(q[0], p.r) << p.what;
        EXPECT_EQ(q[1], p.g) << p.what;
        EXPECT_EQ(q[2], p.b) << p.what;
        EXPECT_NEAR(q[3], p.a, 1) << p.what;
    }
    EXPECT_FALSE(Sprite::drawParts({{"star"}}, 64, 64, px));
    EXPECT_FALSE(Sprite::drawParts(parts, 64, 0, px));
}

TEST(Sprite, AnAssetFileWithABadPartIsRefusedNamingIt) {
    struct Case {
        const char* part;
        const char* message;
    };
    const Case cases[] = {
        {R"({"shape": "star"})", "asset 'icon': parts[1]: no shape 'star' (ellipse, box, rounded, triangle)"},
        {R"({"shape": "box", "size": [0, 0.5]})", "asset 'icon': parts[1]: its size must be above 0"},
        {R"({"shape": "box", "colour": "#FFFFFF"})", "unknown member 'colour'"},
    };
    for (const Case& c : cases) {
        TempFolder temp{"tendays-sprite-parts"};
        std::filesystem::create_directories(temp.path() / "assets");
        std::ofstream(temp.path() / "assets/icons.json")
            << R"({"assets": [{"type": "Sprite", "name": "icon", "parts": [{"shape": "ellipse"}, )" << c.part << "]}]}";
        ContentLibrary lib(temp.path());
        std::string error;
        EXPECT_FALSE(lib.findAsset("Sprite", "icon", error)) << c.part;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("icons.json"), std::string::npos) << error;
    }
}

TEST(Sprite, ABorderPastHalfThePictureIsRefusedNamingIt) {
    for (const char* border : {"49", "-1"}) {
        TempFolder temp{"tendays-sprite-border"};
        std::filesystem::create_directories(temp.path() / "assets");
        std::ofstream(temp.path() / "assets/plates.json")
            << R"({"assets": [{"type": "Sprite", "name": "plate", "width": 96, "height": 96, "border": )" << border
            << R"(, "parts": [{"shape": "rounded"}]}]})";
        ContentLibrary lib(temp.path());
        std::string error;
        EXPECT_FALSE(lib.findAsset("Sprite", "plate", error)) << border;
        EXPECT_NE(error.find("its border must be 0 to half its width and height"), std::string::npos) << error;
        EXPECT_NE(error.find("plates.json"), std::string::npos) << error;
    }
}
