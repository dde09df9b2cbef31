// ScrollView: a content rectangle larger than its viewport, moved by dragging. The position
// is normalized per axis, 0..1: x 0 shows the content's left edge, y 1 its top edge. The
// content never scrolls past its edges.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition() const { return normalized_; }
    void setNormalizedPosition(Vector2 p);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalized_.x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalized_.y}); }
    [[nodiscard]] float verticalNormalizedPosition() const { return normalized_.y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalized_.x, y}); }

    void awake() override;
    [[nodiscard]] unsigned handledPointerEvents() const override { return kPointerDrags; }
    void onDrag(const PointerEventData& e) override;

private:
    [[nodiscard]] Vector2 overflow() const;  // how far the content reaches past the viewport
    void place();

    Vector2 normalized_{0, 1};
    Vector2 origin_;  // the content's anchored position when showing its top-left corner
    bool originKnown_ = false;
};

}  // namespace engine
