// PNG files of RGBA pixels (rows top first): screenshots out, and back in for the checks
// that read them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first
};

class PngFile {
public:
    static bool write(const std::filesystem::path& file, const PixelImage& image, std::string& error);
    static bool read(const std::filesystem::path& file, PixelImage& image, std::string& error);
};

}  // namespace engine
