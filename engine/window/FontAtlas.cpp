/*
 * Loads the UI fonts and bakes them into GL textures with stb_truetype, whose implementation is
 * compiled here as static functions. load() must succeed before face() is called, since face()
 * hands the loaded bytes straight to stb. face() packs, uploads and caches one texture per weight
 * and size on first request, so it needs a current GL context, as does the destructor. References
 * it returns stay valid as sizes are added, because std::map doesn't move its entries.
 */
#include "engine/window/FontAtlas.h"
#include "engine/window/GlProgram.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable, so load() goes on to the next path.
    return !out.empty();
}
}  // namespace

const FontAtlas::Glyph& FontAtlas::Face::glyph(uint32_t c) const {
    // Characters outside the baked range show as '?', which keeps the index in bounds; 'A' (65) is
    // entry 33.
    if (c < kFirst || c > kLast) c = '?';
    return glyphs[c - kFirst];
}

FontAtlas::~FontAtlas() {
    for (auto& [key, f] : faces_)
        if (f.texture) glDeleteTextures(1, &f.texture);
}

std::vector<std::string> FontAtlas::searchPaths(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    return {std::string("/usr/share/fonts/truetype/dejavu/") + file, std::string("/usr/share/fonts/dejavu/") + file,
            std::string("/usr/local/share/fonts/") + file};
}

bool FontAtlas::load(std::string& error) {
    for (bool bold : {false, true}) {
        auto& bytes = bold ? bold_ : regular_;
        for (const auto& path : searchPaths(bold))
            if (readFile(path, bytes)) break;
    }
    if (regular_.empty()) {
        error = "no font: install fonts-dejavu-core (looked for " + searchPaths(false).front() + ")";
        return false;
    }
    // Only a missing regular font is an error; without a bold one, bold text uses the regular
    // bytes.
    if (bold_.empty()) bold_ = regular_;
    return true;
}

const FontAtlas::Face& FontAtlas::face(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 6, kMaxBaked);
    auto [it, added] = faces_.try_emplace({bold, pixelSize});
    Face& f = it->second;
    // This also returns a face whose font failed to parse: it stays cached with texture 0 and
    // isn't tried again.
    if (!added) return f;
    const auto& bytes = bold ? bold_ : regular_;
    f.pixelSize = pixelSize;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) return f;
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    f.ascent = ascent * scale;
    f.descent = descent * scale;
    f.lineGap = gap * scale;

    constexpr int kCount = static_cast<int>(kLast - kFirst + 1);
    // Doubles the side until the area holds every glyph in a cell of pixelSize + 2, up to 2048. At
    // size 16 that is 224 * 18 * 18 = 72576, more than 256 * 256, so the side is 512.
    int side = 128;
    while (side < 2048 && side * side < kCount * (pixelSize + 2) * (pixelSize + 2)) side *= 2;
    std::vector<unsigned char> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pc;
    // The padding of 1 keeps linear filtering from picking up a neighbouring glyph's edge.
    if (stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) {
        stbtt_PackSetOversampling(&pc, 1, 1);
        stbtt_PackFontRange(&pc, bytes.data(), 0, static_cast<float>(pixelSize), static_cast<int>(kFirst), kCount,
                            packed.data());
        stbtt_PackEnd(&pc);
    }
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
        Glyph& g = f.glyphs[static_cast<size_t>(i)];
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.u0 = static_cast<float>(p.x0) / side;
        g.v0 = static_cast<float>(p.y0) / side;
        g.u1 = static_cast<float>(p.x1) / side;
        g.v1 = static_cast<float>(p.y1) / side;
        g.advance = p.xadvance;
    }
    glGenTextures(1, &f.texture);
    glBindTexture(GL_TEXTURE_2D, f.texture);
    // Rows of one-byte pixels are read without padding; GL's default of 4 is put back afterwards
    // for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    sampleClamped(GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return f;
}

}  // namespace engine
