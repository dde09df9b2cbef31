/*
 * Turns drags and normalized positions into an anchored position for the content. Every route ends
 * in setNormalizedPosition, which clamps, moves the content and then raises onValueChanged.
 * Movement is measured from the content's original position, so repeated scrolling adds up no
 * error in the placement.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ScrollView::awake() {
    if (content) {
        origin_ = content->anchoredPosition;
        originKnown_ = true;
    }
}

Vector2 ScrollView::overflow() const {
    RectTransform* view = viewport ? viewport.get() : getComponent<RectTransform>();
    // No content or no view rectangle counts as nothing to scroll.
    if (!content || !view) return {0, 0};
    Vector2 c = content->size(), v = view->size();
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

void ScrollView::place() {
    if (!content) return;
    // The origin must be read before the content is first moved, because later placements are
    // offsets from it.
    if (!originKnown_) {
        origin_ = content->anchoredPosition;
        originKnown_ = true;
    }
    Vector2 o = overflow();
    // With an overflow of 100 by 300, position (0, 1) leaves the content at its origin, while (1,
    // 0) shifts it 100 left and 300 up.
    content->anchoredPosition = {origin_.x - normalized_.x * o.x, origin_.y + (1.0f - normalized_.y) * o.y};
}

void ScrollView::setNormalizedPosition(Vector2 p) {
    Vector2 next{mathf::clamp01(p.x), mathf::clamp01(p.y)};
    if (next == normalized_) return;
    normalized_ = next;
    place();
    onValueChanged.raise(normalized_);
}

void ScrollView::onDrag(const PointerEventData& e) {
    Vector2 o = overflow();
    Vector2 next = normalized_;
    // Dragging the content left reveals its right side; dragging it up reveals its bottom.
    if (horizontal && o.x > 0) next.x = normalized_.x - e.delta.x / o.x;
    // An axis that fits its viewport is skipped, which also avoids dividing by zero. With an
    // overflow of 300, a drag of 30 up lowers y by 0.1.
    if (vertical && o.y > 0) next.y = normalized_.y - e.delta.y / o.y;
    setNormalizedPosition(next);
}

REGISTER_CLASS_AS(ScrollView, Component, "ScrollView") {
    field("content", &ScrollView::content);
    field("viewport", &ScrollView::viewport);
    field("horizontal", &ScrollView::horizontal);
    field("vertical", &ScrollView::vertical);
    property("normalizedPosition", &ScrollView::normalizedPosition, &ScrollView::setNormalizedPosition);
    property("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition,
             &ScrollView::setHorizontalNormalizedPosition);
    property("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
             &ScrollView::setVerticalNormalizedPosition);
}

}  // namespace engine
