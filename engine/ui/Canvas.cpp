/*
 * Registers Canvas with reflection so its two settings can be reached by name.
 */
#include "engine/ui/Canvas.h"

namespace engine {

REGISTER_CLASS_AS(Canvas, Component, "Canvas") {
    field("renderMode", &Canvas::renderMode);
    field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
