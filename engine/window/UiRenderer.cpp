/*
 * Draws laid-out UI nodes as coloured, textured quads with OpenGL. draw() paints the screen's
 * layout in pixels and drawWorld() paints canvases standing in the scene; both set transform_ and
 * hand their nodes to drawNodes, which turns images, sliders, toggles, maps and text into calls of
 * quad(). Quads collect in vertices_ until flush() submits them as one draw, so whatever a draw
 * depends on (texture, scissor, transform) may change only after a flush. init() must have
 * succeeded before anything is drawn.
 */
#include "engine/window/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/packages/MapMarker.h"
#include "engine/packages/MiniMap.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The four inputs match the 2, 2, 4, 1 layout that init describes and the nine floats quad()
// writes for a vertex; a change to one needs the same change in the others.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aFont;  // 1: a glyph of the font atlas, 0: a picture
uniform mat4 uTransform;  // layout units to clip space
out vec2 vUv;
out vec4 vColour;
out float vFont;
void main() {
    vUv = aUv;
    vColour = aColour;
    vFont = aFont;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

// A glyph becomes white with its coverage as alpha, so the vertex colour alone tints it. Choosing
// by a vertex value rather than a uniform lets letters and pictures share one draw.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in float vFont;
uniform sampler2D uTexture;  // the picture (a sprite, or white for a plain rectangle)
uniform sampler2D uFont;     // the glyphs, coverage in red
out vec4 fragColour;
void main() {
    vec4 t = vFont > 0.5 ? vec4(1.0, 1.0, 1.0, texture(uFont, vUv).r) : texture(uTexture, vUv);
    fragColour = t * vColour;
}
)";


// Colours a rich-text tag may name.
bool namedColour(const std::string& name, Color& out) {
    // Names match exactly, including case; anything else falls through to the hexadecimal form
    // below.
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0}},        {"green", {0, 0.5f, 0}},   {"blue", {0, 0, 1}},       {"white", {1, 1, 1}},
        {"black", {0, 0, 0}},      {"yellow", {1, 0.92f, 0.016f}}, {"orange", {1, 0.65f, 0}}, {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}}, {"lime", {0, 1, 0}},
        {"brown", {0.65f, 0.16f, 0.16f}}, {"purple", {0.5f, 0, 0.5f}}};
    for (const auto& [n, c] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    // Seven characters are #rrggbb and nine are #rrggbbaa. For example, #ff8000 gives 1, 128/255,
    // 0 with full alpha.
    if (name.size() == 7 || name.size() == 9) {
        if (name[0] != '#') return false;
        auto hex = [&](size_t i) { return static_cast<float>(std::stoi(name.substr(i, 2), nullptr, 16)) / 255.0f; };
        // The digits are checked before hex() is first called, because std::stoi throws on text it
        // cannot read.
        for (size_t i = 1; i < name.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
        out = {hex(1), hex(3), hex(5), name.size() == 9 ? hex(7) : 1.0f};
        return true;
    }
    return false;
}

// The next code point of UTF-8 text; a broken sequence reads as '?'.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    // At least one byte is consumed whatever it holds, so a caller looping over the text comes to
    // its end. The index must be inside the string on entry.
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
    // stray continuation byte matches none of them.
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload: five, four or three bits. C3 A9 gives 3, then 3 * 64
    // + 0x29 = 0xE9.
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is left unread, so C3 followed by 'A' reads as '?' and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// How much of an image's alpha its clip player's "alpha" curve leaves: the playing clip's
// value now, or where the default clip ended once it has stopped.
float clipAlpha(GameObject& go) {
    auto* player = go.getComponent<ClipPlayer>();
    if (!player || !player->isActiveAndEnabled()) return 1.0f;
    // The first playing state whose clip has an "alpha" curve decides; playing clips without one
    // are passed over.
    for (const auto& state : player->states())
        if (state->isPlaying() && state->clip)
            if (const AnimationCurve* c = state->clip->curve("alpha")) return c->evaluate(state->time());
    if (player->clip)
        if (const AnimationCurve* c = player->clip->curve("alpha")) return c->evaluate(player->clip->length);
    return 1.0f;
}

// Marker colours by icon name; names we do not know get a steady colour of their own.
Color markerColour(const std::string& icon) {
    if (icon == "player") return {0.2f, 0.6f, 1.0f};
    if (icon == "objective") return {1.0f, 0.85f, 0.1f};
    if (icon == "hut") return {0.95f, 0.55f, 0.2f};
    // One byte of the hash sets each channel, red from 0.4 to 1 and the others from 0.3 to 0.8, so
    // no marker comes out near black. std::hash promises the same value for the same name within
    // one run of the program, not between runs.
    size_t h = std::hash<std::string>()(icon);
    return {0.4f + 0.6f * ((h & 0xFF) / 255.0f), 0.3f + 0.5f * (((h >> 8) & 0xFF) / 255.0f),
            0.3f + 0.5f * (((h >> 16) & 0xFF) / 255.0f)};
}
}  // namespace

// The OpenGL context that made these objects must still be current here. Sprites that failed to
// load hold id 0 and are skipped.
UiRenderer::~UiRenderer() {
    for (auto& [k, t] : sprites_)
        if (t.id) glDeleteTextures(1, &t.id);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!program_.build(kUiVertex, kUiFragment, error)) return false;
    if (!fonts_.load(error)) return false;
    uTransform_ = program_.uniform("uTransform");
    // glUniform1i writes to the program in use, so this comes before the sampler units are set.
    // Unit 0 is the picture and unit 1 the glyphs, as flush() binds them.
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    glUniform1i(program_.uniform("uFont"), 1);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    describeInterleavedFloats({2, 2, 4, 1});  // position, texture coordinates, colour, glyph or picture
    glBindVertexArray(0);
    // A single white pixel lets plain rectangles go through the same shader as pictures: white
    // times the vertex colour is that colour. It also stands in for sprites that cannot be drawn.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Turns the text into three parallel arrays with one entry per visible code point, so drawText can
// look up character, colour and weight by one index. Tags that are understood leave no entry:
// "<b>Hi</b>" gives two code points, both bold. With `rich` off, tags stay as text.
UiRenderer::Glyphs UiRenderer::parseRichText(const std::string& text, Color base, bool rich) {
    Glyphs out;
    std::vector<Color> colours{base};
    // A depth rather than a flag, so nested bold tags need as many closing ones; a stray closing
    // tag leaves it at zero.
    int bold = 0;
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                std::string tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                if (tag == "b") bold++;
                else if (tag == "/b") bold = std::max(0, bold - 1);
                else if (tag.rfind("color=", 0) == 0) {
                    std::string name = tag.substr(6);
                    // A quoted name loses its first and last character.
                    if (!name.empty() && (name.front() == '"' || name.front() == '\'')) name = name.substr(1, name.size() - 2);
                    Color c = colours.back();
                    // The tag's alpha is multiplied by the text's own, so coloured words fade
                    // together with the rest.
                    if (namedColour(name, c)) colours.push_back({c.r, c.g, c.b, c.a * base.a});
                    else known = false;
                } else if (tag == "/color") {
                    // The text's own colour at the bottom of the stack stays, which keeps
                    // colours.back() valid after a stray closing tag.
                    if (colours.size() > 1) colours.pop_back();
                } else if (tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size") {
                    // Italics and sizes draw in the text's own style.
                } else {
                    known = false;
                }
                // An unknown tag is not skipped: its '<' is added below like any letter, and the
                // rest of it follows on the next rounds.
                if (known) {
                    i = end + 1;
                    continue;
                }
            }
        }
        out.codepoints.push_back(nextCodepoint(text, i));
        out.colours.push_back(colours.back());
        out.bold.push_back(bold > 0);
    }
    return out;
}

// Makes a sprite's texture on first use and keeps it, so later changes to the sprite's pixels do
// not show. The generation is part of the key, so a new object that reuses an old index does not
// get the old one's texture.
GLuint UiRenderer::textureOf(const Sprite& sprite) {
    uint64_t key = (static_cast<uint64_t>(sprite.handle().generation) << 32) | sprite.handle().index;
    SpriteTexture& t = sprites_[key];
    // A failure is remembered too, so a broken sprite is not decoded again and does not log its
    // warning every frame.
    if (t.id || t.failed) return t.id ? t.id : white_;
    std::vector<uint8_t> pixels = sprite.pixels;
    int w = sprite.width, h = sprite.height;
    // Sources are tried in order: ready pixels, then parts, then a named shape, then an image
    // file. Parts and shapes count only when no file is named, and each step runs only while there
    // are still no pixels.
    if (pixels.empty() && sprite.texture.empty() && !sprite.parts.empty()) {
        w = sprite.width > 0 ? sprite.width : 128;
        h = sprite.height > 0 ? sprite.height : 128;
        if (!Sprite::drawParts(sprite.parts, w, h, pixels))
            Log::warning("Sprite '" + sprite.name + "' is drawn plain: its parts do not draw");
    }
    if (pixels.empty() && sprite.texture.empty() && !sprite.shape.empty()) {
        w = sprite.width > 0 ? sprite.width : 128;
        h = sprite.height > 0 ? sprite.height : 128;
        if (!Sprite::drawShape(sprite.shape, w, h, pixels))
            Log::warning("Sprite '" + sprite.name + "' is drawn plain: no shape '" + sprite.shape + "'");
    }
    if (pixels.empty() && !sprite.texture.empty()) {
        std::string error;
        ContentLibrary* lib = ContentLibrary::current();
        // The path is taken from the content library's root, or as it stands when no library is
        // current.
        auto decoded = Sprite::fromFile(lib ? lib->root() / sprite.texture : std::filesystem::path(sprite.texture), error);
        if (decoded) {
            pixels = decoded->pixels;
            w = decoded->width;
            h = decoded->height;
        } else {
            Log::warning("Sprite '" + sprite.name + "' is drawn plain: " + error);
        }
    }
    // RGBA needs four bytes a pixel, 16384 for 64 by 64; with a shorter buffer glTexImage2D would
    // read past its end. The product is made in size_t so large sizes do not overflow int.
    if (pixels.empty() || w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        t.failed = true;
        return white_;
    }
    glGenTextures(1, &t.id);
    // Quads already waiting are not disturbed by this binding, since flush() binds its own
    // textures before it draws.
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    sampleClamped(GL_LINEAR);
    return t.id;
}

// Submits the waiting quads with the current transform, textures and scissor, then empties the
// list. With nothing waiting it costs nothing, so callers can flush before any change of state.
void UiRenderer::flush() {
    if (vertices_.empty()) return;
    program_.use();
    glUniformMatrix4fv(uTransform_, 1, GL_FALSE, transform_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Unit 0 is selected last and stays active, so the picture binding here and the texture
    // uploads in textureOf go to it.
    glActiveTexture(GL_TEXTURE0);
    // A batch of letters alone may have no picture yet; white takes its place.
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : white_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Respecifying the whole buffer gives it fresh storage, so the driver need not wait for an
    // earlier draw still reading the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    drawCalls_++;
    vertices_.clear();
}

void UiRenderer::setClip(const Rect& clip) {
    // Off while world canvases are drawn, where the scissor test is disabled.
    if (!clipping_) return;
    // Neighbouring nodes with the same clip stay in one batch.
    if (clip.x == clip_.x && clip.y == clip_.y && clip.width == clip_.width && clip.height == clip_.height) return;
    // The waiting quads belong to the old clip and must be drawn before the scissor moves.
    flush();
    clip_ = clip;
    // Layout y runs down from the top and glScissor's runs up from the bottom. In a window 600
    // high, a clip at y 100 that is 50 high starts at 600 - 100 - 50 = 450.
    glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(height_ - clip.y - clip.height)),
              static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
}

void UiRenderer::quad(const Rect& r, Color c, GLuint texture, bool font, float u0, float v0, float u1, float v1) {
    // Invisible and empty quads leave before the texture check, so they cannot split a batch.
    // Callers rely on this for empty slider fills and collapsed slices.
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    // Glyphs and pictures share a draw: it holds one picture and one font texture.
    GLuint& bound = font ? fontTexture_ : texture_;
    if (texture != bound) {
        // Waiting quads still need the old texture, so they go first. An unset slot needs no
        // flush: what waits was of the other kind and does not sample it. Triangles within one
        // draw blend in the order they were added, so mixing letters and pictures keeps the
        // layering.
        if (bound) flush();
        bound = texture;
    }
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Two triangles that share the diagonal from top left to bottom right. The top edge takes v0,
    // and since the first uploaded row lies at v = 0, pictures stand upright.
    const float v[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                           {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    const float glyph = font ? 1.0f : 0.0f;
    for (const auto& p : v) vertices_.insert(vertices_.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a, glyph});
}

// Cuts the sprite into a 3 by 3 grid: corners keep the border's size, edges stretch one way and
// the middle both ways, so a plate of any size keeps its rim undistorted.
void UiRenderer::sliced(const Rect& r, Color c, GLuint texture, const Sprite& sprite, float scale) {
    // The fallback of 128 is the size textureOf draws parts and shapes at when the sprite gives
    // none.
    const float w = static_cast<float>(sprite.width > 0 ? sprite.width : 128);
    const float h = static_cast<float>(sprite.height > 0 ? sprite.height : 128);
    // Half the rectangle is the limit, or opposite corners would overlap. A border of 16 at scale
    // 2 on a plate 40 high is cut from 32 to 20, which leaves the middle row empty.
    const float edge = std::min({sprite.border * scale, r.width * 0.5f, r.height * 0.5f});
    const float xs[4] = {r.x, r.x + edge, r.x + r.width - edge, r.x + r.width};
    const float ys[4] = {r.y, r.y + edge, r.y + r.height - edge, r.y + r.height};
    const float us[4] = {0, sprite.border / w, 1 - sprite.border / w, 1};
    const float vs[4] = {0, sprite.border / h, 1 - sprite.border / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, c, texture, false, us[i], vs[j], us[i + 1],
                 vs[j + 1]);
}

// Parses the text, breaks it into lines, then places the glyphs line by line from the alignment.
// The same advance() measures for wrapping and for alignment, so the two agree.
void UiRenderer::drawText(const Text& text, const Rect& r, float scale) {
    if (text.text.empty()) return;
    const int wanted = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
    Glyphs glyphs = parseRichText(text.text, text.color, text.richText);
    const FontAtlas::Face& regular = fonts_.face(false, wanted);
    const FontAtlas::Face& boldFace = fonts_.face(true, wanted);
    // The atlas may return a face of another size than asked for, and k scales its measures: 30
    // wanted from a face of 24 gives 1.25. It comes from the regular face and serves the bold one
    // too, so both need the same pixelSize.
    const float k = static_cast<float>(wanted) / static_cast<float>(regular.pixelSize);
    auto faceOf = [&](size_t i) -> const FontAtlas::Face& { return glyphs.bold[i] ? boldFace : regular; };
    auto advance = [&](size_t i) { return faceOf(i).glyph(glyphs.codepoints[i]).advance * k; };

    // Lines as index ranges, wrapped at spaces to the rectangle's width.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0, lastSpace = std::string::npos;
    float width = 0;
    const size_t n = glyphs.codepoints.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = glyphs.codepoints[i];
        if (c == '\n') {
            // The newline belongs to neither line, and an empty line still takes its height.
            lines.emplace_back(start, i);
            start = i + 1;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = i;
        width += advance(i);
        // The break goes at the last space, which is dropped, and the characters already passed
        // are measured again for the new line. With 10 units a character and a width of 75, "go
        // home now" overflows at its second space (80), giving "go home" and "now". A word with no
        // space before it on its line runs past the edge.
        if (width > r.width && lastSpace != std::string::npos && lastSpace > start) {
            lines.emplace_back(start, lastSpace);
            start = lastSpace + 1;
            lastSpace = std::string::npos;
            width = 0;
            for (size_t j = start; j <= i; ++j) width += advance(j);
        }
    }
    lines.emplace_back(start, n);

    const float lineHeight = (regular.ascent - regular.descent + regular.lineGap) * k;
    const float block = lineHeight * static_cast<float>(lines.size());
    // About 8 percent of the size, in whole units and at least one: size 24 gives 1.92, rounded to
    // 2.
    const float shadowOffset = std::max(1.0f, std::round(static_cast<float>(wanted) * 0.08f));
    // The alignment numbers a 3 by 3 grid row by row from the top left: 5 gives column 2 and row
    // 1, right-aligned and vertically centred.
    int a = static_cast<int>(text.alignment);
    int column = a % 3, row = a / 3;
    float top = row == 0 ? r.y : row == 1 ? r.y + (r.height - block) * 0.5f : r.y + r.height - block;
    // The shadow of every line first, so no shadow lies over a letter.
    for (int pass = text.shadow.a > 0 ? 0 : 1; pass < 2; ++pass)
        for (size_t l = 0; l < lines.size(); ++l) {
            auto [from, to] = lines[l];
            float lineWidth = 0;
            for (size_t i = from; i < to; ++i) lineWidth += advance(i);
            float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - lineWidth) * 0.5f : r.x + r.width - lineWidth;
            // Baseline and line start are rounded so that letters sit on whole pixels and stay
            // sharp on screen.
            float baseline = std::round(top + lineHeight * static_cast<float>(l) + regular.ascent * k);
            x = std::round(x) + (pass == 0 ? shadowOffset : 0.0f);
            if (pass == 0) baseline += shadowOffset;
            for (size_t i = from; i < to; ++i) {
                const FontAtlas::Face& f = faceOf(i);
                const FontAtlas::Glyph& g = f.glyph(glyphs.codepoints[i]);
                Rect q{x + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k};
                Color c = glyphs.colours[i];
                // The shadow takes the letter's alpha as well, so it fades with the text.
                if (pass == 0) c = {text.shadow.r, text.shadow.g, text.shadow.b, text.shadow.a * c.a};
                quad(q, c, f.texture, true, g.u0, g.v0, g.u1, g.v1);
                x += g.advance * k;
            }
        }
}

// Lets the painter, when one is set, draw the map's picture, then lays the markers over it as
// small squares.
void UiRenderer::drawMap(MiniMap& map, const UiNode& node) {
    if (mapPainter_) {
        // What is waiting lies under the map, so it has to reach the framebuffer before the
        // painter draws.
        flush();
        mapPainter_(map, node.screen, node.scale);
        // The painter drew with its own state: start the UI's again.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glViewport(0, 0, width_, height_);
        // No real clip equals this value, so the setClip that follows issues glScissor again
        // instead of taking the old one as still in force.
        clip_ = {-1, -1, -1, -1};
        setClip(node.clip);
    }
    float cx = node.screen.x + node.screen.width * 0.5f, cy = node.screen.y + node.screen.height * 0.5f;
    const Scene* scene = map.gameObject()->scene();
    for (MapMarker* m : MapMarker::enabledMarkers()) {
        // Markers of other scenes are enabled in the same list and must not show on this map.
        if (!m->onMap || m->gameObject()->scene() != scene) continue;
        float size = (m->icon == "player" ? 14.0f : 10.0f) * node.scale;
        // Map positions are offsets from the centre with y upwards, hence the minus. At scale 2,
        // an offset of (30, 10) lands 60 right of the centre and 20 above it.
        float x = cx + m->mapPosition.x * node.scale, y = cy - m->mapPosition.y * node.scale;
        // A dark square one unit larger on each side gives the marker its rim.
        quad({x - size * 0.5f - 1, y - size * 0.5f - 1, size + 2, size + 2}, {0, 0, 0, 0.8f}, white_, false);
        quad({x - size * 0.5f, y - size * 0.5f, size, size}, markerColour(m->icon), white_, false);
    }
}

void UiRenderer::draw(const UILayout& layout, const UiPointerState& pointer, int width, int height) {
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    // An impossible clip makes the first node set the scissor, whatever was left from the last
    // frame.
    clip_ = {-1, -1, -1, -1};
    clipping_ = true;
    // Pixels from the top-left corner to clip space.
    Matrix4x4 pixels;
    // x from 0 to width becomes -1 to 1 and y from 0 to height becomes 1 to -1. In a window 800
    // wide, pixel 400 maps to 0.
    pixels.m[0][0] = 2.0f / static_cast<float>(width);
    pixels.m[0][3] = -1;
    pixels.m[1][1] = -2.0f / static_cast<float>(height);
    pixels.m[1][3] = 1;
    RenderQueue::toColumnMajor(pixels, transform_);

    // The minimaps, by the object whose rectangle they draw into.
    std::vector<std::pair<ObjectHandle, MiniMap*>> maps;
    // Collected before drawing because a map may sit on another object than the canvas it draws
    // into; drawNodes then matches by the canvas's handle.
    for (const UiNode& node : layout.nodes()) {
        auto* go = dynamic_cast<GameObject*>(ObjectTable::get(node.object));
        if (!go) continue;
        if (auto* map = go->getComponent<MiniMap>(); map && map->isActiveAndEnabled() && map->mapCanvas)
            maps.emplace_back(map->mapCanvas->handle(), map);
    }
    drawNodes(layout.nodes(), pointer, maps);
    // The last batch still needs the scissor and blending that are switched off next.
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void UiRenderer::drawWorld(const UILayout& layout, const RenderQueue& queue, int width, int height) {
    if (queue.canvases().empty()) return;
    width_ = width;
    height_ = height;
    // Hidden behind what stands in front of it, drawing no depth of its own: its elements lie
    // in one plane and draw in tree order.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Node clips are ignored here: glScissor would read them as upright window pixels, which a
    // canvas seen in perspective does not have.
    clipping_ = false;
    const Matrix4x4 viewProjection = queue.view().projection * queue.view().view;
    for (const CanvasDraw& c : queue.canvases()) {
        const WorldCanvasLayout* canvas = layout.findWorldCanvas(c.canvas);
        if (!canvas) continue;
        flush();
        // Points go from canvas to world, then to the camera, then to clip space. flush() reads
        // transform_ when it submits, so nothing may be waiting when it changes, and each canvas
        // is flushed before the next one starts.
        RenderQueue::toColumnMajor(viewProjection * c.canvasToWorld, transform_);
        // An empty pointer state and no maps: canvases in the world show no hover or press and
        // draw no minimap.
        drawNodes(canvas->nodes, UiPointerState{}, {});
        flush();
    }
    clipping_ = true;
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth from being
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void UiRenderer::drawNodes(const std::vector<UiNode>& nodes, const UiPointerState& pointer,
                           const std::vector<std::pair<ObjectHandle, MiniMap*>>& maps) {
    // A button held down sinks a little with everything on it (its icon, its label).
    int sinkingBelow = -1;
    float sink = 0;
    for (const UiNode& node : nodes) {
        auto* go = dynamic_cast<GameObject*>(ObjectTable::get(node.object));
        if (!go || !go->activeInHierarchy()) continue;
        setClip(node.clip);
        // Children follow their parent at a greater depth, so the first node at the button's depth
        // or above it ends the sinking. With a button at depth 3, the nodes at 4 and 5 after it
        // sink and the next one at 3 does not.
        if (sinkingBelow >= 0 && node.depth <= sinkingBelow) sinkingBelow = -1;
        if (!node.backdrop && pointer.pressed == go->handle()) {
            if (auto* held = go->getComponent<Button>(); held && held->isActiveAndEnabled() && held->interactable) {
                sinkingBelow = node.depth;
                sink = std::round(3.0f * node.scale);
            }
        }
        Rect r = node.screen;
        if (sinkingBelow >= 0) r.y += sink;
        // A backdrop entry paints just its shade; the continue keeps the object's image, controls
        // and text out of it.
        if (node.backdrop) {
            if (auto* shade = go->getComponent<Backdrop>()) quad(r, shade->color, white_, false);
            continue;
        }
        if (auto* image = go->getComponent<Image>(); image && image->isActiveAndEnabled()) {
            Color c = image->color;
            // Clamped because a curve can swing outside 0 to 1 between its keys.
            c.a *= std::clamp(clipAlpha(*go), 0.0f, 1.0f);
            Rect shown = r;
            if (auto* button = go->getComponent<Button>(); button && button->isActiveAndEnabled()) {
                // A plate that cannot be pressed fades to grey; one held down darkens.
                if (!button->interactable) {
                    // The colour moves 70 percent of the way to its own average: (0.9, 0.3, 0.3)
                    // averages 0.5 and becomes (0.62, 0.44, 0.44). Being unpressable is tested
                    // first, so such a button shows no press or hover.
                    float grey = (c.r + c.g + c.b) / 3.0f;
                    c = Color::lerp(c, {grey, grey, grey, c.a}, 0.7f);
                    c.a *= 0.55f;
                } else if (pointer.pressed == go->handle()) {
                    c = {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
                } else if (pointer.hovered == go->handle()) {
                    c = Color::lerp(c, {1, 1, 1, c.a}, 0.2f);
                }
            }
            GLuint tex = image->sprite ? textureOf(*image->sprite) : white_;
            if (image->sprite && image->preserveAspect && image->sprite->width > 0 && image->sprite->height > 0) {
                float aspect = static_cast<float>(image->sprite->width) / static_cast<float>(image->sprite->height);
                // The picture is fitted inside the rectangle and centred. A 200 by 100 sprite in a
                // 300 by 100 rectangle has aspect 2 against 3, so it is drawn 200 wide with 50
                // free on either side.
                if (shown.width / shown.height > aspect) {
                    float w = shown.height * aspect;
                    shown.x += (shown.width - w) * 0.5f;
                    shown.width = w;
                } else {
                    float h = shown.width / aspect;
                    shown.y += (shown.height - h) * 0.5f;
                    shown.height = h;
                }
            }
            float fill = image->fillAmount();
            // Slicing needs a real texture and a full image; a sprite that fell back to white is
            // drawn as a plain rectangle.
            if (image->sprite && image->sprite->border > 0 && fill >= 1.0f && tex != white_) {
                sliced(shown, c, tex, *image->sprite, node.scale);
            } else {
                // Width and texture coordinate are cut by the same share, so a fill of 0.4 shows
                // the left 40 percent of the picture instead of squeezing all of it.
                Rect filled{shown.x, shown.y, shown.width * fill, shown.height};
                quad(filled, c, tex, false, 0, 0, fill, 1);
            }
        }
        if (auto* slider = go->getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
            float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
            quad(r, {0.1f, 0.1f, 0.1f, 0.6f}, white_, false);
            // The limit of a fifth of the height keeps the bar visible on thin sliders: 10 high at
            // scale 1 gets an inset of 2, leaving 6.
            float inset = std::min(3.0f * node.scale, r.height * 0.2f);
            Rect inner{r.x + inset, r.y + inset, (r.width - 2 * inset) * t, r.height - 2 * inset};
            // The bar runs from red when empty to green when full.
            quad(inner, Color::lerp({0.85f, 0.2f, 0.15f, 1}, {0.3f, 0.8f, 0.3f, 1}, t), white_, false);
        }
        if (auto* toggle = go->getComponent<Toggle>(); toggle && toggle->isActiveAndEnabled()) {
            float side = std::min(r.width, r.height) * 0.8f;
            // The height sets the left margin too, so the box sits as far from the left edge as
            // from the top. In a row 200 by 40, the side is 32 and both margins are 4.
            Rect box{r.x + (r.height - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
            // A box with a dark rim, so it reads on a light plate and a dark one.
            float rim = std::max(1.0f, std::round(side * 0.08f));
            quad(box, {0.1f, 0.12f, 0.14f, 1}, white_, false);
            quad({box.x + rim, box.y + rim, side - 2 * rim, side - 2 * rim}, {0.95f, 0.95f, 0.95f, 1}, white_, false);
            if (toggle->isOn()) {
                // The mark is a filled square, 56 percent of the box's side, in the middle of it.
                float in = side * 0.22f;
                quad({box.x + in, box.y + in, side - 2 * in, side - 2 * in}, {0.2f, 0.55f, 0.25f, 1}, white_, false);
            }
        }
        // Maps come after the object's image and before its text, so the picture lies under the
        // map and the label over it.
        for (auto& [target, map] : maps)
            if (target == go->handle()) drawMap(*map, node);
        if (auto* text = go->getComponent<Text>(); text && text->isActiveAndEnabled()) drawText(*text, r, node.scale);
    }
}

}  // namespace engine
