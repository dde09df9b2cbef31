/*
 * Registers MeshRenderer for reflection as a Renderer with no fields added.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_CLASS_AS(MeshRenderer, Renderer, "MeshRenderer") {}

}  // namespace engine
