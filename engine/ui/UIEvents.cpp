/*
 * Routes pointer events to the nearest object, from the target upwards, that has an enabled
 * handler for that kind of event. The public calls fill in the event data and pass a matching kind
 * bit and member function to deliver, which finds the object and calls its handlers. Each event
 * searches afresh, so the steps of one gesture may reach different objects.
 */
#include "engine/ui/UIEvents.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
using Hook = void (PointerHandler::*)(const PointerEventData&);

bool handles(const GameObject& go, unsigned kind) {
    for (const auto& c : go.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get());
            h && c->isActiveAndEnabled() && (h->handledPointerEvents() & kind))
            return true;
    return false;
}

// Handlers are collected as handles first: a handler may destroy or hide objects.
bool deliver(GameObject* target, unsigned kind, Hook hook, PointerEventData e) {
    // The search starts at the target but may end at a parent, and e.target below names that
    // object, not the one first hit.
    GameObject* go = UIEvents::handlerFor(target, kind);
    if (!go) return false;
    std::vector<ObjectHandle> found;
    for (const auto& c : go->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get());
            h && c->isActiveAndEnabled() && (h->handledPointerEvents() & kind))
            found.push_back(c->handle());
    e.target = go;
    for (ObjectHandle h : found) {
        auto* c = dynamic_cast<Component*>(ObjectTable::get(h));
        // An earlier handler may have destroyed or disabled this component, so it is looked up and
        // checked again. The second cast crosses from Component to PointerHandler, which are
        // separate bases of the same object.
        if (c && c->isActiveAndEnabled()) (dynamic_cast<PointerHandler*>(c)->*hook)(e);
    }
    // True means a handler was found, even if it was gone by the time its turn came.
    return true;
}

PointerEventData at(Vector2 position) {
    PointerEventData e;
    e.position = position;
    return e;
}
}  // namespace

GameObject* UIEvents::handlerFor(GameObject* target, unsigned kind) {
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An inactive object ends the search rather than passing the event to its parents.
        if (!go->activeInHierarchy()) return nullptr;
        // A toggle takes presses but not drags, so a drag that starts on one inside a scroll view
        // goes on up to the view.
        if (handles(*go, kind)) return go;
    }
    return nullptr;
}

bool UIEvents::pointerDown(GameObject* target, Vector2 position) {
    return deliver(target, kPointerDown, &PointerHandler::onPointerDown, at(position));
}
bool UIEvents::pointerUp(GameObject* target, Vector2 position) {
    return deliver(target, kPointerUp, &PointerHandler::onPointerUp, at(position));
}
bool UIEvents::click(GameObject* target, Vector2 position) {
    return deliver(target, kPointerClick, &PointerHandler::onPointerClick, at(position));
}
bool UIEvents::beginDrag(GameObject* target, Vector2 position) {
    return deliver(target, kBeginDrag, &PointerHandler::onBeginDrag, at(position));
}
bool UIEvents::drag(GameObject* target, Vector2 delta) {
    PointerEventData e;
    e.delta = delta;
    return deliver(target, kDrag, &PointerHandler::onDrag, e);
}
bool UIEvents::endDrag(GameObject* target, Vector2 position) {
    return deliver(target, kEndDrag, &PointerHandler::onEndDrag, at(position));
}
bool UIEvents::dragBy(GameObject* target, Vector2 delta) {
    bool any = beginDrag(target);
    // The call stands left of the || so that it runs whatever the earlier step returned; swapped,
    // a handled begin would skip the drag.
    any = drag(target, delta) || any;
    return endDrag(target) || any;
}
bool UIEvents::tap(GameObject* target, Vector2 position) {
    bool any = pointerDown(target, position);
    any = pointerUp(target, position) || any;
    return click(target, position) || any;
}

void UIEvents::moveBy(GameObject* element, Vector2 delta) {
    if (!element) return;
    // A RectTransform is moved through its anchored position; other objects move their Transform,
    // with z unchanged.
    if (auto* rect = element->getComponent<RectTransform>()) {
        rect->anchoredPosition = rect->anchoredPosition + delta;
        return;
    }
    Transform* t = element->transform();
    t->setPosition(t->position() + Vector3{delta.x, delta.y, 0});
}

}  // namespace engine
