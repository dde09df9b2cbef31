// The mesh an object's MeshRenderer draws. The mesh is a shared asset: code that reshapes one
// object's mesh replaces it with its own (Mesh::combine, or a copy) rather than editing it.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    AssetRef<Mesh> mesh;
};

}  // namespace engine
