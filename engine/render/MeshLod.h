// A mesh's levels of detail, built once per mesh with meshoptimizer: each level keeps the
// mesh's vertices and a simplified index list per sub-mesh, and knows how far (in the mesh's
// own units) its surface may stray from the original. A view picks the coarsest level whose
// error, projected at the drawn distance, stays under a few pixels: more for the forest's
// trees, which are many and alike, than for a model, which is looked at.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct LodLevel {
    std::shared_ptr<Mesh> mesh;  // the original's vertices, fewer triangles
    float error = 0;             // how far the surface may move, in the mesh's units
    size_t triangles = 0;
};

class MeshLod {
public:
    static constexpr float kTreePixelError = 16.0f;
    static constexpr float kModelPixelError = 1.0f;
    static constexpr float kPixelsHigh = 720;  // the picture's height the error is measured at

    // Coarser and coarser levels (the original not among them), each with at most about half
    // the triangles of the one before; none for a mesh too small to gain from it.
    [[nodiscard]] static std::vector<LodLevel> build(const Mesh& mesh);
    // The level to draw at `distance` for a mesh `scale` times its size, under a projection
    // whose vertical focal length is `focal` (1 / tan of half the field of view): 0 is the
    // original, i is levels[i - 1].
    [[nodiscard]] static size_t pick(const std::vector<LodLevel>& levels, float distance, float scale, float focal,
                                     float pixels);
};

}  // namespace engine
