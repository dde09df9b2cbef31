/*
 * Encodes pixel images to PNG files, loads them back through Sprite, and holds the pointer to the
 * current FrameCapture.
 */
#include "engine/render/PngFile.h"

#include <cstdio>

#include "engine/render/FrameCapture.h"
#include "engine/ui/Sprite.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
// The static define gives this copy of the encoder internal linkage, so it cannot clash with
// another at link time.
#define STBIW_WINDOWS_UTF8 0
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Returned by reference so the getter and setter share one slot; nothing here deletes the capture.
FrameCapture*& currentCapture() {
    static FrameCapture* c = nullptr;
    return c;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

FrameCapture* FrameCapture::current() { return currentCapture(); }
void FrameCapture::setCurrent(FrameCapture* capture) { currentCapture() = capture; }

bool PngFile::write(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    // The buffer must hold exactly four bytes a pixel: 2 by 3 needs 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Encoding in memory first means a failed encode leaves an existing file untouched.
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(&appendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot encode the picture";
        return false;
    }
    FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) {
        error = "cannot write '" + file.string() + "'";
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the expression so the file is closed even after a short write, and a
    // failed flush counts as an error.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write '" + file.string() + "'";
    return ok;
}

bool PngFile::read(const std::filesystem::path& file, PixelImage& image, std::string& error) {
    // On failure `image` keeps its old contents.
    auto sprite = Sprite::fromFile(file, error);
    if (!sprite) return false;
    image.width = sprite->width;
    image.height = sprite->height;
    image.rgba = std::move(sprite->pixels);
    return true;
}

}  // namespace engine
