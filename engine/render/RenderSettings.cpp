/*
 * Registers RenderSettings as a component and binds its ten settings by name: the fog switch,
 * colour, mode, density and distances, the skybox material, and the ambient and reflection values.
 * Nothing here applies them to a picture.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

REGISTER_CLASS(RenderSettings, Component) {
    field<bool>("fog", &RenderSettings::fog);
    field<Color>("fogColor", &RenderSettings::fogColor);
    field<FogMode>("fogMode", &RenderSettings::fogMode);
    field<float>("fogDensity", &RenderSettings::fogDensity);
    field<float>("fogStartDistance", &RenderSettings::fogStartDistance);
    field<float>("fogEndDistance", &RenderSettings::fogEndDistance);
    field<AssetRef<Material>>("skybox", &RenderSettings::skybox);
    field<Color>("ambientLight", &RenderSettings::ambientLight);
    field<float>("ambientIntensity", &RenderSettings::ambientIntensity);
    field<float>("reflectionIntensity", &RenderSettings::reflectionIntensity);
}

}  // namespace engine
