/*
 * Moves the intensity of the light on the same object part of the way to a newly drawn value, and
 * does nothing while that light is missing or disabled.
 */
#include "diagnostics/LightFlickering.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

void LightFlickering::lateUpdate() {
    auto* light = getComponent<engine::Light>();
    if (!light || !light->enabled()) return;
    // The blend fraction is deltaTime * smooth: with smooth 2 and a 0.02 s frame, intensity 3 and
    // a draw of 5 give 3.08.
    light->intensity = engine::mathf::lerp(light->intensity, engine::Random::range(0.0f, 7.0f),
                                           engine::Time::deltaTime() * smooth);
}

REGISTER_CLASS(LightFlickering, engine::Component) { field("smooth", &LightFlickering::smooth); }
