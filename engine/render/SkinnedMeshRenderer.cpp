/*
 * Registers the skinned renderer's mesh and bone fields, so content files can set them by name.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_CLASS_AS(SkinnedMeshRenderer, Renderer, "SkinnedMeshRenderer") {
    field("mesh", &SkinnedMeshRenderer::mesh);
    field("rootBone", &SkinnedMeshRenderer::rootBone);
    field("bones", &SkinnedMeshRenderer::bones);
}

}  // namespace engine
