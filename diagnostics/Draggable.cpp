/*
 * Each drag event moves the component's own UI object by the pointer's delta.
 */
#include "diagnostics/Draggable.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIEvents.h"

void Draggable::onDrag(const engine::PointerEventData& eventData) { engine::UIEvents::moveBy(gameObject(), eventData.delta); }

REGISTER_CLASS(Draggable, engine::Component) {}
