#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "engine/core/Reflection.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
// No picture of the game or of a download is a PNM, and the decoder read a PNM header's size
// digits into an int past its range (undefined behaviour) when there were too many of them.
#define STBI_NO_PNM
#define STB_IMAGE_IMPLEMENTATION
// The decoder reads an empty PNG chunk into a buffer it has not allocated yet: a copy of no
// bytes to a null pointer, which the C library leaves undefined even for no bytes.
#include <cstdlib>
#include <cstring>
namespace {
inline void* copyBytes(void* to, const void* from, size_t n) { return n ? std::memcpy(to, from, n) : to; }
// A chunk may claim any length, and the decoder allocates what it claims before reading it:
// no allocation may pass what the largest image allowed needs (16-bit RGBA, plus slack).
constexpr size_t kMaxAllocation = static_cast<size_t>(engine::Sprite::kMaxPixels) * 8 + (size_t{1} << 20);
inline void* boundedMalloc(size_t n) { return n > kMaxAllocation ? nullptr : std::malloc(n); }
inline void* boundedRealloc(void* p, size_t n) { return n > kMaxAllocation ? nullptr : std::realloc(p, n); }
}  // namespace
#define STBI_MALLOC(n) boundedMalloc(n)
#define STBI_REALLOC(p, n) boundedRealloc(p, n)
#define STBI_FREE(p) std::free(p)
#define memcpy copyBytes
#include <stb/stb_image.h>
#undef memcpy
#pragma GCC diagnostic pop

namespace engine {
namespace {
// The decoder builds each Huffman table a JPEG defines into room for 256 codes without
// checking that the table's sixteen code counts add up to no more, and writes past it when
// they do. Every table of such a file is looked at first: wherever a table marker (0xFF 0xC4)
// stands, the tables that follow it are read as the decoder would read them, bytes past the
// end counting as zero as they do for it. A file with a table of more than 256 codes is not
// an image.
bool huffmanTablesFit(const std::vector<uint8_t>& b) {
    auto at = [&](size_t i) -> unsigned { return i < b.size() ? b[i] : 0u; };
    for (size_t m = 0; m + 1 < b.size(); ++m) {
        if (b[m] != 0xFF) continue;
        size_t i = m + 1;
        while (i < b.size() && b[i] == 0xFF) ++i;  // fill bytes before a marker
        if (i >= b.size() || b[i] != 0xC4) continue;
        long left = static_cast<long>(at(i + 1) << 8 | at(i + 2)) - 2;
        for (size_t p = i + 3; left > 0; ) {
            unsigned codes = 0;
            for (size_t k = 1; k <= 16; ++k) codes += at(p + k);
            if (codes > 256) return false;
            p += 17 + codes;
            left -= static_cast<long>(17 + codes);
        }
    }
    return true;
}

bool isJpeg(const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < b.size() && b[i] == 0xFF) ++i;
    return i > 0 && i < b.size() && b[i] == 0xD8;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::fromBytes(const std::string& name, const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "'" + name + "' is not an image (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    // Before the decoder reads so much as the header, which builds the tables too.
    if (isJpeg(bytes) && !huffmanTablesFit(bytes)) {
        error = "'" + name + "' is not an image: a JPEG Huffman table holds more than 256 codes";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        const int64_t pixels = static_cast<int64_t>(w) * h;
        if (pixels > kMaxPixels) {
            error = "'" + name + "' is too large: " + std::to_string(w) + " x " + std::to_string(h) + " (at most " +
                    std::to_string(kMaxPixels) + " pixels)";
            return nullptr;
        }
        auto starts = [&](std::string_view magic) {
            return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin(), [](char m, uint8_t b) {
                       return static_cast<uint8_t>(m) == b;
                   });
        };
        const bool compressed = starts("\x89PNG") || starts("GIF8") || starts("\xFF\xD8");
        if (pixels > (compressed ? kMaxPixelsPerByteCompressed : kMaxPixelsPerByte) * static_cast<int64_t>(bytes.size())) {
            error = "'" + name + "' claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels in " +
                    std::to_string(bytes.size()) + " bytes, more than any image holds";
            return nullptr;
        }
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = "'" + name + "' is not an image: " + stbi_failure_reason();
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return s;
}

std::shared_ptr<Sprite> Sprite::fromFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read '" + file.string() + "'";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto s = fromBytes(file.filename().string(), bytes, error);
    if (!s) error = file.string() + ": " + error;
    return s;
}

bool Sprite::drawShape(const std::string& shape, int width, int height, std::vector<uint8_t>& out) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float r = std::min(w, h) * 0.5f;
    // Signed distance to the shape's edge in pixels, negative inside.
    std::function<float(float, float)> distance;
    if (shape == "circle") {
        distance = [&](float x, float y) { return std::hypot(x - w / 2, y - h / 2) - r + 1; };
    } else if (shape == "ring") {
        float thickness = std::max(2.0f, r * 0.14f);
        distance = [&, thickness](float x, float y) {
            return std::fabs(std::hypot(x - w / 2, y - h / 2) - (r - 1 - thickness / 2)) - thickness / 2;
        };
    } else if (shape == "rounded") {
        float corner = std::min(w, h) * 0.22f;
        distance = [&, corner](float x, float y) {
            float qx = std::fabs(x - w / 2) - (w / 2 - corner - 1), qy = std::fabs(y - h / 2) - (h / 2 - corner - 1);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - corner;
        };
    } else {
        return false;
    }
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            out[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(coverage * 255.0f + 0.5f);
        }
    return true;
}

namespace {
const char* const kPartShapes[] = {"ellipse", "box", "rounded", "triangle"};

bool isPartShape(const std::string& shape) {
    return std::any_of(std::begin(kPartShapes), std::end(kPartShapes), [&](const char* s) { return shape == s; });
}

// Signed distance in pixels to the edge of a part's shape, negative inside, at a point given
// in the part's own frame (its centre at the origin, unturned) for half extents (hx, hy).
float partDistance(const std::string& shape, float x, float y, float hx, float hy) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    auto boxDistance = [&](float bx, float by) {
        float qx = ax - bx, qy = ay - by;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
    };
    if (shape == "box") return boxDistance(hx, hy);
    if (shape == "rounded") {
        float corner = std::min(hx, hy) * 0.44f;
        return boxDistance(hx - corner, hy - corner) - corner;
    }
    if (shape == "ellipse") return (std::hypot(x / hx, y / hy) - 1) * std::min(hx, hy);
    // The triangle: its point at the top middle, its base along the bottom (y grows down).
    const float length = std::hypot(2 * hy, hx);
    const float side = (ax * 2 * hy + (y + hy) * -hx) / length;
    return std::max(y - hy, side);
}
}  // namespace

bool Sprite::drawParts(const std::vector<SpritePart>& parts, int width, int height, std::vector<uint8_t>& out) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
    for (const SpritePart& part : parts)
        if (!isPartShape(part.shape)) return false;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    std::vector<Color> picture(static_cast<size_t>(width) * static_cast<size_t>(height), Color{0, 0, 0, 0});
    for (const SpritePart& part : parts) {
        const float cx = part.at.x * w, cy = part.at.y * h;
        const float hx = std::max(part.size.x * w / 2, 0.5f), hy = std::max(part.size.y * h / 2, 0.5f);
        const float turn = part.angle * kDeg2Rad, c = std::cos(turn), sn = std::sin(turn);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                // Into the part's frame: undo its clockwise turn (y grows down the picture).
                const float lx = dx * c + dy * sn, ly = -dx * sn + dy * c;
                const float coverage = std::clamp(0.5f - partDistance(part.shape, lx, ly, hx, hy), 0.0f, 1.0f);
                if (coverage <= 0) continue;
                const float a = coverage * part.color.a;
                Color& dst = picture[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                const float keep = dst.a * (1 - a), outA = a + keep;
                dst = {(part.color.r * a + dst.r * keep) / outA, (part.color.g * a + dst.g * keep) / outA,
                       (part.color.b * a + dst.b * keep) / outA, outA};
            }
    }
    out.resize(picture.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < picture.size(); ++i) {
        out[i * 4] = byte(picture[i].r);
        out[i * 4 + 1] = byte(picture[i].g);
        out[i * 4 + 2] = byte(picture[i].b);
        out[i * 4 + 3] = byte(picture[i].a);
    }
    return true;
}

std::vector<std::string> Sprite::problems() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < parts.size(); ++i) {
        const SpritePart& p = parts[i];
        const std::string where = "parts[" + std::to_string(i) + "]: ";
        if (!isPartShape(p.shape)) out.push_back(where + "no shape '" + p.shape + "' (ellipse, box, rounded, triangle)");
        if (!(p.size.x > 0 && p.size.y > 0)) out.push_back(where + "its size must be above 0");
        if (!std::isfinite(p.at.x) || !std::isfinite(p.at.y) || !std::isfinite(p.angle) || !std::isfinite(p.size.x) ||
            !std::isfinite(p.size.y))
            out.push_back(where + "its numbers must be finite");
    }
    if (!std::isfinite(border) || border < 0 || (width > 0 && border * 2 > static_cast<float>(width)) ||
        (height > 0 && border * 2 > static_cast<float>(height)))
        out.push_back("its border must be 0 to half its width and height");
    if (!parts.empty() && (width < 0 || height < 0 || width > 4096 || height > 4096))
        out.push_back("a picture of parts is drawn at 1 to 4096 pixels a side");
    return out;
}

TypeDesc ValueTraits<SpritePart>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"shape", ValueTraits<std::string>::type()}, {"at", ValueTraits<Vector2>::type()},
                 {"size", ValueTraits<Vector2>::type()},      {"angle", ValueTraits<float>::type()},
                 {"color", ValueTraits<Color>::type()}};
    return t;
}

Value ValueTraits<SpritePart>::to(const SpritePart& p) {
    return std::vector<Value>{p.shape, ValueTraits<Vector2>::to(p.at), ValueTraits<Vector2>::to(p.size), p.angle,
                              ValueTraits<Color>::to(p.color)};
}

SpritePart ValueTraits<SpritePart>::from(const Value& v) {
    const auto& m = v.asArray();
    SpritePart p;
    if (m.size() > 0 && !m[0].isNull()) p.shape = m[0].asString();
    if (m.size() > 1 && !m[1].isNull()) p.at = ValueTraits<Vector2>::from(m[1]);
    if (m.size() > 2 && !m[2].isNull()) p.size = ValueTraits<Vector2>::from(m[2]);
    if (m.size() > 3 && !m[3].isNull()) p.angle = ValueTraits<float>::from(m[3]);
    if (m.size() > 4 && !m[4].isNull()) p.color = ValueTraits<Color>::from(m[4]);
    return p;
}

namespace {
const bool spriteType = (AssetTypes::add<Sprite>("Sprite"), true);
}

REGISTER_CLASS_AS(Sprite, Asset, "Sprite") {
    field("texture", &Sprite::texture);
    field("shape", &Sprite::shape);
    field("width", &Sprite::width);
    field("height", &Sprite::height);
    field("pivot", &Sprite::pivot);
    field("parts", &Sprite::parts);
    field("border", &Sprite::border);
}

}  // namespace engine
