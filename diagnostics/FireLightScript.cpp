/*
 * Redraws the noise row on each frame and turns the sample into a light intensity.
 */
#include "diagnostics/FireLightScript.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/scene/Time.h"

void FireLightScript::update() {
    random = engine::Random::range(0.0f, 150.0f);
    if (!fireLight) return;
    // Perlin noise can stray slightly outside 0 to 1, and the clamp keeps the intensity within its
    // limits. With 0.25, 0.5 and noise 0.4 the result is 0.35.
    float noise = engine::mathf::clamp01(engine::mathf::perlinNoise(random, engine::Time::time()));
    fireLight->intensity = minIntensity + (maxIntensity - minIntensity) * noise;
}

REGISTER_CLASS(FireLightScript, engine::Component) {
    field("minIntensity", &FireLightScript::minIntensity);
    field("maxIntensity", &FireLightScript::maxIntensity);
    field("fireLight", &FireLightScript::fireLight);
    field("random", &FireLightScript::random);
}
