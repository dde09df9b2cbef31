// Fonts for UI text: a TrueType face (regular and bold) baked with stb_truetype into one
// texture per pixel size on first use, covering Latin-1. Sizes above kMaxBaked are drawn
// from the largest bake, scaled.
#pragma once

#include "engine/window/Gl.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FontAtlas {
public:
    static constexpr int kMaxBaked = 96;
    static constexpr uint32_t kFirst = 32, kLast = 255;

    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad around the pen, pixels, y down
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    struct Face {
        GLuint texture = 0;
        int pixelSize = 0;
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
        std::array<Glyph, kLast - kFirst + 1> glyphs{};
        [[nodiscard]] const Glyph& glyph(uint32_t codepoint) const;
    };

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font files of the system's DejaVu package.
    bool load(std::string& error);
    // The face baked at that size (clamped to 6..kMaxBaked).
    const Face& face(bool bold, int pixelSize);

    // Where the fonts are looked for, in order.
    [[nodiscard]] static std::vector<std::string> searchPaths(bool bold);

private:
    std::vector<unsigned char> regular_, bold_;
    std::map<std::pair<bool, int>, Face> faces_;
};

}  // namespace engine
