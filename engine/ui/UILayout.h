// Where the UI stands on a screen of a given size: every shown element of every overlay canvas
// as a pixel rectangle, in drawing order, and which element a pointer at a pixel hits. A
// world-space canvas is laid out the same way in its own units (one unit a pixel, from its
// top-left corner); where it stands in the world is the render queue's business. A
// canvas's own size is its reference resolution; it is scaled to the screen keeping the
// geometric mean of the width and height ratios, so a wider or taller window shows more
// around the centre instead of stretching. Screen pixels run from the top-left corner.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Runtime;

struct UiNode {
    ObjectHandle object;  // the element's GameObject
    Rect screen;          // pixels, x, y the top-left corner
    Rect clip;            // what a scroll view's viewport leaves visible of it
    float scale = 1;      // pixels per canvas unit
    int depth = 0;        // in the canvas tree
    bool backdrop = false;  // the screen-wide shade a dialog's Backdrop lays behind it
};

// A world-space canvas laid out in its own units: nodes as in a screen layout, scale 1.
struct WorldCanvasLayout {
    ObjectHandle canvas;
    Vector2 size;  // canvas units
    std::vector<UiNode> nodes;
};

class UILayout {
public:
    // Lays out every active screen-space canvas of the running scenes, lowest sorting
    // order first.
    void build(Runtime& runtime, int width, int height);
    [[nodiscard]] const std::vector<UiNode>& nodes() const { return nodes_; }
    // Every active world-space canvas of the running scenes, laid out by the same rules.
    [[nodiscard]] const std::vector<WorldCanvasLayout>& worldCanvases() const { return world_; }
    [[nodiscard]] const WorldCanvasLayout* findWorldCanvas(ObjectHandle canvas) const;

    // The topmost element under a pixel that takes pointer hits (an image or text that is a
    // raycast target), or null.
    [[nodiscard]] GameObject* hitTest(Vector2 pixel) const;
    // Where an element was laid out, if it was (its own rectangle, not its backdrop's).
    [[nodiscard]] const UiNode* find(const GameObject* object) const;

    // Pixels per canvas unit for a canvas of that reference size on that screen.
    [[nodiscard]] static float canvasScale(Vector2 reference, int width, int height);

private:
    static void place(std::vector<UiNode>& out, GameObject* object, const Rect& parent, float scale, float height,
                      Rect clip, int depth);

    std::vector<UiNode> nodes_;
    std::vector<WorldCanvasLayout> world_;
};

}  // namespace engine
