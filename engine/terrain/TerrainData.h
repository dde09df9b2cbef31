// TerrainData: the shared data of a terrain (an asset, so it outlives scene loads): a square
// height map of `heightmapResolution` x `heightmapResolution` samples spanning `size.x` by
// `size.z`, each sample normalised 0..1 and scaled by `size.y`; the tree prototypes and the
// tree instances painted on it. Rows of `heights` run along z, samples within a row along x.
//
// A file may leave `heights` empty and name a `generator` instead: "flat" (every sample at
// `baseHeight`) or "perlin" (`baseHeight` plus `noiseAmplitude` of fractal Perlin noise with
// features `noiseSize` world units wide, `noiseOctaves` octaves, shifted by `noiseOffset`;
// `islandFalloff` > 0 sinks the outer part of that fraction of the half-size to 0, making an
// island). Data is checked and generated on first use; what is wrong is logged with the
// asset's name and replaced by something usable.
//
// The fields are plain so loaders can fill them; code that edits them directly afterwards
// calls markChanged(). The setters do it themselves.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/terrain/TreeInstance.h"
#include "engine/terrain/TreePrototype.h"

namespace engine {

class TerrainData : public Asset {
public:
    static constexpr int32_t kMaxResolution = 4097;

    int32_t heightmapResolution = 33;
    Vector3 size{100.0f, 30.0f, 100.0f};
    std::vector<float> heights;
    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> treeInstances;

    std::string generator;
    float baseHeight = 0.0f;
    float noiseAmplitude = 0.5f;
    float noiseSize = 50.0f;
    int32_t noiseOctaves = 4;
    Vector2 noiseOffset;
    float islandFalloff = 0.0f;

    // Checks the data and generates the height field if needed (once per change).
    void prepare() const;
    void markChanged();
    // Changes with every edit; colliders and renderers rebuild when it moves on.
    [[nodiscard]] uint64_t revision() const { return revision_; }

    [[nodiscard]] int32_t resolution() const;
    [[nodiscard]] Vector3 terrainSize() const;
    // Sample spacing along x and z.
    [[nodiscard]] float cellWidth() const;
    [[nodiscard]] float cellDepth() const;
    // World units above the terrain's base.
    [[nodiscard]] float sampleHeight(int32_t x, int32_t z) const;
    // Height above the base at a point given relative to the terrain's corner, interpolated
    // over the same two triangles per cell the collider uses, so a ray hit on the ground
    // and the sampled height agree. Points outside are clamped to the edge.
    [[nodiscard]] float interpolatedHeight(float localX, float localZ) const;
    [[nodiscard]] float minHeight() const;
    [[nodiscard]] float maxHeight() const;

    // A block of normalised samples: `height` rows (along z) of `width` samples (along x)
    // from (x, y). A block that does not fit is refused with an error.
    [[nodiscard]] bool getHeights(int32_t x, int32_t y, int32_t width, int32_t height,
                                  std::vector<std::vector<float>>& out, std::string& error) const;
    bool setHeights(int32_t x, int32_t y, const std::vector<std::vector<float>>& block, std::string& error);
    void setTreeInstances(std::vector<TreeInstance> trees);
    // The prototype a tree uses, or null when its index names none.
    [[nodiscard]] const TreePrototype* prototypeOf(const TreeInstance& tree) const;

private:
    void generate() const;
    void complain(const std::string& what) const;

    uint64_t revision_ = 1;
    mutable uint64_t preparedRevision_ = 0;
    mutable int32_t resolution_ = 2;
    mutable Vector3 size_{1.0f, 1.0f, 1.0f};
    mutable float minHeight_ = 0.0f;
    mutable float maxHeight_ = 0.0f;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
