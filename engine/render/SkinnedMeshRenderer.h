// A renderer for characters: holds its own mesh and the bones that deform it. Skins are
// changed by swapping its materials (a soldier's uniform).
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    AssetRef<Mesh> mesh;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
};

}  // namespace engine
