// Pointer events: what a UI element hears when it is pressed, clicked or dragged. A
// component takes part by also deriving from PointerHandler and overriding what it needs;
// UIEvents delivers the events.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;   // screen position of the pointer
    Vector2 delta;      // movement since the last drag event
    int button = 0;     // 0 primary, 1 secondary, 2 middle
    int pointerId = 0;  // touch index
    GameObject* target = nullptr;  // the object the event was delivered to
};

// The events a handler takes, as bits; the others pass on to its parents (a drag on a
// button inside a scroll view scrolls the view).
enum PointerEvents : unsigned {
    kPointerDown = 1,
    kPointerUp = 2,
    kPointerClick = 4,
    kBeginDrag = 8,
    kDrag = 16,
    kEndDrag = 32,
    kPointerPress = kPointerDown | kPointerUp | kPointerClick,
    kPointerDrags = kBeginDrag | kDrag | kEndDrag,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    [[nodiscard]] virtual unsigned handledPointerEvents() const { return kPointerPress | kPointerDrags; }
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
};

}  // namespace engine
