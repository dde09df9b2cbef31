#include "engine/render/RenderSettings.h"

namespace engine {

REGISTER_CLASS(RenderSettings, Component) {
    field("fog", &RenderSettings::fog);
    field("fogColor", &RenderSettings::fogColor);
    field("fogMode", &RenderSettings::fogMode);
    field("fogDensity", &RenderSettings::fogDensity);
    field("fogStartDistance", &RenderSettings::fogStartDistance);
    field("fogEndDistance", &RenderSettings::fogEndDistance);
    field("skybox", &RenderSettings::skybox);
    field("ambientLight", &RenderSettings::ambientLight);
    field("ambientIntensity", &RenderSettings::ambientIntensity);
    field("reflectionIntensity", &RenderSettings::reflectionIntensity);
}

void RenderSettings::apply() const {
    RenderState& s = RenderState::current();
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogMode = fogMode;
    s.fogDensity = fogDensity;
    s.fogStartDistance = fogStartDistance;
    s.fogEndDistance = fogEndDistance;
    s.skybox = skybox;
    s.ambientLight = ambientLight;
    s.ambientIntensity = ambientIntensity;
    s.reflectionIntensity = reflectionIntensity;
}

}  // namespace engine
