// Sprites: the pictures UI images show. Scene data names a texture file and the pixel size,
// or a shape drawn in code ("circle", "ring", "rounded": white, so the image's colour tints
// it), or a picture drawn from coloured parts (icons: a log, a deer), as the built models are
// made of low-poly parts; pictures made at run time (downloaded icons) carry their decoded
// pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

// One shape of a picture drawn from parts: its centre and size as fractions of the picture
// (x from the left, y from the top), turned `angle` degrees clockwise about its centre.
struct SpritePart {
    std::string shape;  // "ellipse", "box", "rounded" or "triangle" (its point up)
    Vector2 at{0.5f, 0.5f};
    Vector2 size{1, 1};
    float angle = 0;
    Color color = Color::white();
};

template <>
struct ValueTraits<SpritePart> {
    static TypeDesc type();
    static Value to(const SpritePart& p);
    static SpritePart from(const Value& v);
};

class Sprite : public Asset {
public:
    std::string texture;  // image file the renderer loads, relative to the content folder
    std::string shape;    // or a shape drawn in code at width x height
    int32_t width = 0;
    int32_t height = 0;
    Vector2 pivot{0.5f, 0.5f};
    std::vector<SpritePart> parts;  // or a picture of these, later ones over earlier, at width x height
    // Pixels at each edge of the picture that keep their size when an image stretches it (a
    // plate's rounded corners): the middle stretches, the edges stretch along themselves only.
    // Drawn at this many canvas units; 0 stretches the whole picture.
    float border = 0;
    std::vector<uint8_t> pixels;  // RGBA rows, top first; empty when the texture file is used

    // Decoded pictures come from outside (downloaded icons), and an image's header alone can
    // claim a size the decoder would allocate before finding the data missing.
    static constexpr int64_t kMaxPixels = 4096 * 4096;
    // Nor can a few bytes hold a large picture, and the header of a format stored plainly or
    // run-length coded can claim millions of pixels that the decoder would spend seconds
    // filling from nothing. The densest files there are: a one-bit PNG of one colour, about
    // 8,000 pixels a byte (GIF and JPEG fewer); a one-colour picture run-length coded (BMP,
    // TGA, PSD, ...), at most 128 pixels a byte. Twice that is allowed.
    static constexpr int64_t kMaxPixelsPerByteCompressed = 16384;  // PNG, GIF, JPEG
    static constexpr int64_t kMaxPixelsPerByte = 256;              // the other formats

    // A sprite decoded from image bytes (PNG, JPEG, ...); null with `error` set when the
    // bytes are not an image, claim more than kMaxPixels or more pixels than bytes of theirs
    // can hold.
    [[nodiscard]] static std::shared_ptr<Sprite> fromBytes(const std::string& name, const std::vector<uint8_t>& bytes,
                                                           std::string& error);
    [[nodiscard]] static std::shared_ptr<Sprite> fromFile(const std::filesystem::path& file, std::string& error);
    // The RGBA pixels of a shape (white, its edge smoothed into the alpha); false for a name
    // that is not a shape.
    [[nodiscard]] static bool drawShape(const std::string& shape, int width, int height, std::vector<uint8_t>& out);
    // The RGBA pixels of a picture of parts, each edge smoothed; false for a size out of range
    // or a part whose shape is not one of SpritePart's.
    [[nodiscard]] static bool drawParts(const std::vector<SpritePart>& parts, int width, int height,
                                        std::vector<uint8_t>& out);
    [[nodiscard]] std::vector<std::string> problems() const override;
};

}  // namespace engine
