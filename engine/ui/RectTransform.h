// RectTransform: where a UI element sits, as a rectangle inside its parent's rectangle.
// Anchors are fractions of the parent's rectangle; the anchored position places the pivot
// relative to the anchors' reference point. It sits next to the object's Transform.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
};

class RectTransform : public Component {
public:
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle in the parent's space, pivot-relative the way the parent measures it.
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vector2 size() const;
    [[nodiscard]] RectTransform* parentRect() const;
};

}  // namespace engine
