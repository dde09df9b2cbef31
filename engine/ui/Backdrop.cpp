/*
 * Registers Backdrop with the reflection system, exposing its colour as a field.
 */
#include "engine/ui/Backdrop.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_CLASS_AS(Backdrop, Component, "Backdrop") { field("color", &Backdrop::color); }

}  // namespace engine
