/*
 * Turns the canvases of the running scenes into flat lists of pixel rectangles, then answers
 * pointer and lookup queries from those lists. A build clears the old result, picks out the root
 * canvases, and walks each one's object tree parent first, so list order is drawing order and a
 * later node lies on top. World-space canvases get a list of their own at scale 1, while the
 * others share one list sorted by sorting order. Queries see the last build only, so it must be
 * run again after elements move or the screen changes size.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// A canvas with another canvas anywhere above it is laid out as part of that outer one; starting
// it again here would list its elements twice.
bool isRootCanvas(const Canvas* c) {
    for (Transform* t = c->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

// Rectangles that do not meet give zero width or height, never a negative one, so nothing passes
// the contains test on the result.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The left and top edges are inside and the right and bottom ones are not, so a pixel on the
// border of two touching elements belongs to one of them.
bool contains(const Rect& r, Vector2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height; }

bool takesHits(const GameObject* go) {
    if (auto* image = go->getComponent<Image>(); image && image->isActiveAndEnabled() && image->raycastTarget) return true;
    if (auto* text = go->getComponent<Text>(); text && text->isActiveAndEnabled() && text->raycastTarget) return true;
    return false;
}
}  // namespace

// A 1280 x 720 reference on a 1920 x 720 window gives sqrt(1.5 * 1), about 1.22. Sizes of zero or
// less give 1, which also keeps callers from dividing by zero.
float UILayout::canvasScale(Vector2 reference, int width, int height) {
    if (reference.x <= 0 || reference.y <= 0 || width <= 0 || height <= 0) return 1;
    return std::sqrt((static_cast<float>(width) / reference.x) * (static_cast<float>(height) / reference.y));
}

void UILayout::build(Runtime& runtime, int width, int height) {
    nodes_.clear();
    world_.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : runtime.findObjectsOfType<Canvas>()) {
        if (!isRootCanvas(c)) continue;
        if (c->renderMode != CanvasRenderMode::WorldSpace) {
            canvases.push_back(c);
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        WorldCanvasLayout w{c->gameObject()->handle(), {100, 100}, {}};
        if (auto* rt = c->getComponent<RectTransform>(); rt && rt->sizeDelta.x > 0 && rt->sizeDelta.y > 0)
            w.size = rt->sizeDelta;
        Rect own{0, 0, w.size.x, w.size.y};
        w.nodes.push_back({w.canvas, own, own, 1, 0});
        for (Transform* child : c->transform()->children())
            place(w.nodes, child->gameObject(), own, 1, w.size.y, own, 1);
        world_.push_back(std::move(w));
    }
    // Canvases of equal sorting order keep the order in which the runtime listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) {
        Vector2 reference{1280, 720};
        if (auto* rt = c->getComponent<RectTransform>(); rt && rt->sizeDelta.x > 0 && rt->sizeDelta.y > 0)
            reference = rt->sizeDelta;
        float scale = canvasScale(reference, width, height);
        Rect screen{0, 0, static_cast<float>(width) / scale, static_cast<float>(height) / scale};
        Rect clip{0, 0, static_cast<float>(width), static_cast<float>(height)};
        nodes_.push_back({c->gameObject()->handle(), clip, clip, scale, 0});
        for (Transform* child : c->transform()->children())
            place(nodes_, child->gameObject(), screen, scale, static_cast<float>(height), clip, 1);
    }
}

// `parent` is in canvas units with y up from the screen's bottom-left corner.
void UILayout::place(std::vector<UiNode>& out, GameObject* go, const Rect& parent, float scale, float height, Rect clip,
                     int depth) {
    if (!go->activeInHierarchy()) return;
    Rect r = parent;
    if (auto* rt = go->getComponent<RectTransform>()) {
        Vector2 size{parent.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                     parent.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        // Code moves some elements by their transform (a joystick's knob), and scales some.
        Vector3 offset = go->transform()->localPosition();
        Vector3 s = go->transform()->localScale();
        // The point the element hangs from is its pivot's place within the anchor span. In a
        // parent 200 wide with anchors 0 to 1 and pivot 0.5 that is 100; a sizeDelta of -20 makes
        // the element 180 wide, so it runs from 10 to 190.
        Vector2 anchor{parent.x + parent.width * (rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x),
                       parent.y + parent.height * (rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y)};
        Vector2 pivotAt{anchor.x + rt->anchoredPosition.x + offset.x, anchor.y + rt->anchoredPosition.y + offset.y};
        // Scale grows or shrinks the element about its pivot. Only its own rectangle carries the
        // scale; children get the resulting rectangle as parent, not the factor.
        Vector2 shown{size.x * s.x, size.y * s.y};
        r = {pivotAt.x - rt->pivot.x * shown.x, pivotAt.y - rt->pivot.y * shown.y, shown.x, shown.y};
    }
    // Flips y: on a 720 pixel high screen at scale 1, an element 50 high whose bottom is at 10 has
    // its top at 720 - 60 = 660.
    Rect pixels{r.x * scale, height - (r.y + r.height) * scale, r.width * scale, r.height * scale};
    // The shade goes in before the element's own node, so it is drawn behind it and hit after it.
    if (auto* shade = go->getComponent<Backdrop>(); shade && shade->isActiveAndEnabled())
        out.push_back({go->handle(), clip, clip, scale, depth, true});
    out.push_back({go->handle(), pixels, clip, scale, depth});
    // A scroll view shows its content only inside its own rectangle.
    if (auto* view = go->getComponent<ScrollView>(); view && view->isActiveAndEnabled()) clip = intersect(clip, pixels);
    for (Transform* child : go->transform()->children())
        place(out, child->gameObject(), r, scale, height, clip, depth + 1);
}

GameObject* UILayout::hitTest(Vector2 pixel) const {
    // Backwards through drawing order, so the topmost element answers first.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        // Nodes hold handles, and an object may have gone or been switched off since the build.
        auto* go = dynamic_cast<GameObject*>(ObjectTable::get(it->object));
        if (!go || !go->activeInHierarchy()) continue;
        if (!contains(it->screen, pixel) || !contains(it->clip, pixel)) continue;
        if (it->backdrop || takesHits(go)) return go;
    }
    return nullptr;
}

const WorldCanvasLayout* UILayout::findWorldCanvas(ObjectHandle canvas) const {
    for (const WorldCanvasLayout& w : world_)
        if (w.canvas == canvas) return &w;
    return nullptr;
}

const UiNode* UILayout::find(const GameObject* object) const {
    if (!object) return nullptr;
    // A backdrop node carries the same handle as its element and comes first, so it has to be
    // passed over.
    for (const UiNode& n : nodes_)
        if (n.object == object->handle() && !n.backdrop) return &n;
    return nullptr;
}

}  // namespace engine
