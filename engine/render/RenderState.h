// The render settings in force: fog, sky, ambient and reflection light. One set per runtime,
// back to these defaults whenever a scene unloads; a scene's RenderSettings object applies
// its own values when it wakes, and game code changes them at run time:
//   RenderState::current().fog = false;
//   RenderState::current().ambientIntensity = AmbIntens;
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
    static std::vector<std::string> names() { return {"Linear", "Exponential", "ExponentialSquared"}; }
};

struct RenderState {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;  // exponential modes
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    AssetRef<Material> skybox;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    float ambientIntensity = 1;
    float reflectionIntensity = 1;

    // The current runtime's settings.
    [[nodiscard]] static RenderState& current();
};

}  // namespace engine
