// `overlapping`: the shown controls a finger can reach now (an interactable button or toggle, a
// stick) whose drawn rectangles lie over one another, under a shown minimap or past the
// screen's edge, each as "A over B", "A under the map M" or "A past the screen's edge",
// separated by "; "; empty when every control stands clear. A control inside another (a
// toggle on its button's plate) is not counted as lying over it; controls a dialog covers on
// purpose are not reached and so not counted.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ExpressionEvaluator.h"
#include "engine/console/TokenStream.h"
#include "engine/input/Joystick.h"
#include "engine/packages/MiniMap.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UiReach.h"

namespace engine {
namespace {

bool inside(const GameObject* go, const GameObject* root) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// What of a node its scroll view shows.
Rect shownPart(const UiNode& n) {
    float x0 = std::max(n.screen.x, n.clip.x), y0 = std::max(n.screen.y, n.clip.y);
    float x1 = std::min(n.screen.x + n.screen.width, n.clip.x + n.clip.width);
    float y1 = std::min(n.screen.y + n.screen.height, n.clip.y + n.clip.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Overlaps by more than a pixel's rounding either way.
bool meet(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

Operand overlappingExpression(ExpressionEvaluator& ev, TokenStream&) {
    Runtime& runtime = ev.host().runtime();
    const int width = Screen::width(), height = Screen::height();
    UILayout layout;
    layout.build(runtime, width, height);
    struct Control {
        GameObject* go;
        Rect rect;
    };
    std::vector<Control> controls;
    auto consider = [&](GameObject* go, unsigned kind) {
        const UiNode* node = layout.find(go);
        if (!node || !UiReach::find(layout, *go, kind, width, height).reached()) return;
        controls.push_back({go, shownPart(*node)});
    };
    for (Button* b : runtime.findObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->interactable) consider(b->gameObject(), kPointerClick);
    for (Toggle* t : runtime.findObjectsOfType<Toggle>())
        if (t->isActiveAndEnabled() && t->interactable) consider(t->gameObject(), kPointerClick);
    for (Joystick* j : runtime.findObjectsOfType<Joystick>())
        if (j->isActiveAndEnabled()) consider(j->gameObject(), kBeginDrag);

    std::string found;
    auto add = [&](const std::string& s) { found += (found.empty() ? "" : "; ") + s; };
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        const Rect& r = layout.find(a.go)->screen;
        if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > static_cast<float>(width) + 0.5f ||
            r.y + r.height > static_cast<float>(height) + 0.5f)
            add(a.go->path() + " past the screen's edge");
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            if (inside(a.go, b.go) || inside(b.go, a.go) || !meet(a.rect, b.rect)) continue;
            add(a.go->path() + " over " + b.go->path());
        }
    }
    for (MiniMap* map : runtime.findObjectsOfType<MiniMap>()) {
        if (!map->isActiveAndEnabled() || !map->mapCanvas || !map->mapCanvas->activeInHierarchy()) continue;
        const UiNode* shown = layout.find(map->mapCanvas.get());
        if (!shown) continue;
        for (const Control& c : controls)
            if (meet(c.rect, shown->screen)) add(c.go->path() + " under the map " + map->mapCanvas->path());
    }
    Operand op;
    op.text = "overlapping";
    op.value = Value(found);
    return op;
}

const bool registered = ConsoleRegistry::addExpression("overlapping", overlappingExpression);
}  // namespace
}  // namespace engine
