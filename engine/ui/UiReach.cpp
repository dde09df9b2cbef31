/*
 * Probes a laid-out control with hit tests until one lands on the handler that the control's own
 * event would go to. The search cuts the control's rectangle down to its visible part, tries the
 * middle and then a grid of points, and stops at the first success. If every point fails, the
 * outcome tells whether something else took a hit or nothing did.
 */
#include "engine/ui/UiReach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UILayout.h"

namespace engine {

std::string UiReach::why() const {
    switch (outcome) {
        case Outcome::Reached: return "reached";
        case Outcome::NotLaidOut: return "on no screen canvas";
        case Outcome::OffScreen: return "outside the screen";
        case Outcome::TakesNoHit: return "nothing of it takes a pointer (no raycast target)";
        case Outcome::Covered: {
            // The covering object is kept as a handle and may be gone by the time the words are
            // asked for.
            auto* go = dynamic_cast<GameObject*>(ObjectTable::get(coveredBy));
            return "covered by " + (go ? go->path() : std::string("something"));
        }
    }
    return {};
}

UiReach UiReach::find(const UILayout& layout, GameObject& control, unsigned kind, int width, int height) {
    UiReach r;
    const UiNode* node = layout.find(&control);
    GameObject* handler = UIEvents::handlerFor(&control, kind);
    // The outcome is still NotLaidOut here, so a control without a handler for this kind reports
    // that too.
    if (!node || !handler) return r;
    // What of it the screen and its scroll view show.
    float x0 = std::max({node->screen.x, node->clip.x, 0.0f});
    float y0 = std::max({node->screen.y, node->clip.y, 0.0f});
    float x1 = std::min({node->screen.x + node->screen.width, node->clip.x + node->clip.width, static_cast<float>(width)});
    float y1 = std::min({node->screen.y + node->screen.height, node->clip.y + node->clip.height, static_cast<float>(height)});
    // Less than one pixel left in either direction counts as off screen.
    if (x1 - x0 < 1 || y1 - y0 < 1) {
        r.outcome = Outcome::OffScreen;
        return r;
    }
    // The middle first, as a thumb aims; then the middles of a grid's cells, nearest first.
    std::vector<Vector2> tries{{0.5f, 0.5f}};
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i)
            tries.push_back({(static_cast<float>(i) + 0.5f) / kGrid, (static_cast<float>(j) + 0.5f) / kGrid});
    // Sorting starts after the first entry to keep the exact middle in front. The grid has an even
    // number of cells per side, so its nearest points lie at 5.5/12 and 6.5/12, not at 0.5.
    std::stable_sort(tries.begin() + 1, tries.end(), [](Vector2 a, Vector2 b) {
        auto d = [](Vector2 v) { return (v.x - 0.5f) * (v.x - 0.5f) + (v.y - 0.5f) * (v.y - 0.5f); };
        return d(a) < d(b);
    });
    auto pixel = [&](Vector2 t) { return Vector2{std::floor(x0 + (x1 - x0) * t.x), std::floor(y0 + (y1 - y0) * t.y)}; };
    GameObject* firstCover = nullptr;
    for (size_t i = 0; i < tries.size(); ++i) {
        Vector2 p = pixel(tries[i]);
        GameObject* hit = layout.hitTest(p);
        // Handlers are compared, not objects: a hit on a label inside a button counts, since the
        // event climbs to the same button.
        if (hit && UIEvents::handlerFor(hit, kind) == handler) {
            r.outcome = Outcome::Reached;
            r.at = p;
            return r;
        }
        // What covers it is named by the middle, or else by the nearest point that takes a hit.
        if (hit && !firstCover) firstCover = hit;
    }
    r.outcome = firstCover ? Outcome::Covered : Outcome::TakesNoHit;
    if (firstCover) r.coveredBy = firstCover->handle();
    return r;
}

UiReach UiReach::onScreen(GameObject& control, unsigned kind) {
    UILayout layout;
    layout.build(Runtime::current(), Screen::width(), Screen::height());
    return find(layout, control, kind, Screen::width(), Screen::height());
}

}  // namespace engine
