// Holds the runtime's render state and puts it back to its defaults when a scene unloads,
// before the next scene's RenderSettings wakes and applies its own.
#pragma once

#include "engine/render/RenderState.h"
#include "engine/scene/System.h"

namespace engine {

class RenderSystem final : public System {
public:
    void sceneUnloading(Scene&) override { state_ = RenderState{}; }
    [[nodiscard]] RenderState& state() { return state_; }

private:
    RenderState state_;
};

}  // namespace engine
