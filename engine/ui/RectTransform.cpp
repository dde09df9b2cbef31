/*
 * Works out a rectangle's size from its parent's, recursing up to the root, and its pivot-relative
 * corner from that size. Nothing is cached, so a change to an ancestor shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->getComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    // A root rectangle (a canvas) has no parent to stretch over: its size is its own.
    Vector2 parentSize{0, 0};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // With a parent 400 wide, anchors from 0.25 to 0.75 and a sizeDelta of -20, the width is 400 *
    // 0.5 - 20 = 180.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

REGISTER_CLASS_AS(RectTransform, Component, "RectTransform") {
    field("anchoredPosition", &RectTransform::anchoredPosition);
    field("sizeDelta", &RectTransform::sizeDelta);
    field("anchorMin", &RectTransform::anchorMin);
    field("anchorMax", &RectTransform::anchorMax);
    field("pivot", &RectTransform::pivot);
}

}  // namespace engine
