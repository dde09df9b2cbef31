// A scene's render settings, configured on one of its objects. When the object wakes, the
// values become the runtime's render state (RenderState::current()); later changes go to the
// render state, not to this component.
#pragma once

#include "engine/render/RenderState.h"
#include "engine/scene/Component.h"

namespace engine {

// The scene's values are the render state's own fields, inherited, so the two never drift.
class RenderSettings : public Component, public RenderState {
public:
    void awake() override { apply(); }
    // Makes these values the render state.
    void apply() const { RenderState::current() = static_cast<const RenderState&>(*this); }
};

}  // namespace engine
