// Draws the UI over the 3D view from a UI layout: images (solid or with their sprite, filled
// by their fill amount; a sprite with a border in nine pieces, its corners kept), dialogs'
// backdrops, texts (wrapped, aligned, rich-text colours and bold, a shadow when they have
// one), sliders, toggles, buttons tinted by hover, darkened and sunk with what is on them
// while held and greyed when not interactable, and minimaps with their markers. Quads are
// gathered into one buffer and drawn in as few calls as texture and clip changes allow.
#pragma once

#include "engine/window/Gl.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"
#include "engine/window/FontAtlas.h"
#include "engine/window/GlProgram.h"

namespace engine {

class MiniMap;
class Sprite;
class Text;

struct UiPointerState {
    ObjectHandle hovered;  // the button under the pointer
    ObjectHandle pressed;  // the button held down
};

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string& error);
    // Draws the 3D view a minimap shows inside its rectangle (pixels, top-left origin).
    using MapPainter = std::function<void(MiniMap& map, const Rect& pixels, float pixelsPerCanvasUnit)>;
    void setMapPainter(MapPainter painter) { mapPainter_ = std::move(painter); }

    void draw(const UILayout& layout, const UiPointerState& pointer, int width, int height);
    // The world-space canvases the queue's view shows, over the 3D picture already drawn and
    // behind what stands in front of them.
    void drawWorld(const UILayout& layout, const RenderQueue& queue, int width, int height);

    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

    // Rich text as runs of characters with a colour and a weight; unknown tags are dropped.
    struct Glyphs {
        std::vector<uint32_t> codepoints;
        std::vector<Color> colours;
        std::vector<bool> bold;
    };
    [[nodiscard]] static Glyphs parseRichText(const std::string& text, Color base, bool rich);

private:
    void drawNodes(const std::vector<UiNode>& nodes, const UiPointerState& pointer,
                   const std::vector<std::pair<ObjectHandle, MiniMap*>>& maps);
    void quad(const Rect& r, Color c, GLuint texture, bool font, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
    // A sprite with a border drawn in nine pieces: corners kept, edges and middle stretched.
    void sliced(const Rect& r, Color c, GLuint texture, const Sprite& sprite, float scale);
    void setClip(const Rect& clip);
    void flush();
    void drawText(const Text& text, const Rect& r, float scale);
    void drawMap(MiniMap& map, const UiNode& node);
    GLuint textureOf(const Sprite& sprite);

    GlProgram program_;
    GLint uTransform_ = -1;
    static constexpr size_t kFloatsPerVertex = 9;
    float transform_[16] = {};
    bool clipping_ = true;  // world-space canvases draw unclipped
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    std::vector<float> vertices_;
    GLuint texture_ = 0;      // the batch's picture (0: none yet)
    GLuint fontTexture_ = 0;  // the batch's glyphs (0: none yet)
    Rect clip_{};
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
    FontAtlas fonts_;
    struct SpriteTexture {
        GLuint id = 0;
        bool failed = false;
    };
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    MapPainter mapPainter_;
};

}  // namespace engine
