/*
 * Registers the light's fields with reflection under their names; no lighting is computed here.
 */
#include "engine/render/Light.h"

namespace engine {

REGISTER_CLASS_AS(Light, Component, "Light") {
    field("type", &Light::type);
    field("color", &Light::color);
    field("intensity", &Light::intensity);
    field("range", &Light::range);
    field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
