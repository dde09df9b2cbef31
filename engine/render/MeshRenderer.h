// Draws the mesh of the MeshFilter on the same object, sub-mesh i with material slot i.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
