// A scene's render settings, configured on one of its objects. When the object wakes, the
// values become the runtime's render state (RenderState::current()); later changes go to the
// render state, not to this component.
#pragma once

#include "engine/render/RenderState.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderSettings : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    AssetRef<Material> skybox;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    float ambientIntensity = 1;
    float reflectionIntensity = 1;

    void awake() override { apply(); }
    // Makes these values the render state.
    void apply() const;
};

}  // namespace engine
