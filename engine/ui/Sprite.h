// Sprites: the pictures UI images show. Scene data names a texture file and the pixel size,
// or a shape drawn in code ("circle", "ring", "rounded": white, so the image's colour tints
// it), or draws a small picture itself as rows of palette digits ("rows", "palette": '0' is
// the palette's first colour, '.' a clear pixel); pictures made at run time (downloaded icons)
// carry their decoded pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite : public Asset {
public:
    std::string texture;  // image file the renderer loads, relative to the content folder
    std::string shape;    // or a shape drawn in code at width x height
    std::vector<std::string> rows;  // or a picture drawn in the data, top row first
    std::vector<Color> palette;
    int32_t width = 0;
    int32_t height = 0;
    Vector2 pivot{0.5f, 0.5f};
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
    // The RGBA pixels of a picture given as rows; false with `error` naming the first row and
    // column that is not of the picture's width or names no palette colour.
    [[nodiscard]] static bool drawRows(const std::vector<std::string>& rows, const std::vector<Color>& palette,
                                       int& width, int& height, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace engine
