// A UI element the pointer can drag about the screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

class Draggable : public engine::Component, public engine::PointerHandler {
public:
    [[nodiscard]] unsigned handledPointerEvents() const override { return engine::kPointerDrags; }
    void onDrag(const engine::PointerEventData& eventData) override;
};
