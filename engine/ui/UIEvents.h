// Delivers pointer events to UI objects. There is no screen hit-testing yet: the caller (a
// test, the console, later the window backend) names the object under the pointer. An
// event goes to the nearest object, from that one up through its parents, that has an
// active and enabled handler for it, and to every such handler on that object.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UIEvents {
public:
    // Each returns whether any handler received the event.
    static bool pointerDown(GameObject* target, Vector2 position = {});
    static bool pointerUp(GameObject* target, Vector2 position = {});
    static bool click(GameObject* target, Vector2 position = {});
    static bool beginDrag(GameObject* target, Vector2 position = {});
    static bool drag(GameObject* target, Vector2 delta);
    static bool endDrag(GameObject* target, Vector2 position = {});
    // A whole drag: begin, one drag step of `delta`, end.
    static bool dragBy(GameObject* target, Vector2 delta);
    // Down, up and click, as a tap does.
    static bool tap(GameObject* target, Vector2 position = {});
    // The object an event of that kind (one of PointerEvents) would be delivered to, or null.
    [[nodiscard]] static GameObject* handlerFor(GameObject* target, unsigned kind);

    // Moves a dragged element by the pointer's movement: a UI element's anchored position
    // (what the layout places it by), or the transform of an object without a RectTransform.
    static void moveBy(GameObject* element, Vector2 delta);
};

}  // namespace engine
