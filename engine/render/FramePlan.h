// Everything one camera's picture draws, decided before any graphics call: the lights in the
// order the shader takes them, the shadow casters seen from the sun, the main view's batches,
// the particle quads, and what all of it costs in triangles and draw calls. The window backend
// uploads and draws a plan; tests and benchmarks read the same plan without a GPU.
#pragma once

#include <vector>

#include "engine/render/ParticleField.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShadowView.h"

namespace engine {

class TerrainData;

struct DrawStats {
    size_t triangles = 0;
    size_t drawCalls = 0;
    DrawStats& operator+=(const DrawStats& o) {
        triangles += o.triangles;
        drawCalls += o.drawCalls;
        return *this;
    }
};

// How the sky dome looks: a gradient from the horizon to the zenith, the sun's disc and glow
// where the sun light comes from, and clouds, more of them the greyer the sky.
struct SkyLook {
    Color zenith{0.32f, 0.55f, 0.86f};
    Color horizon{0.74f, 0.84f, 0.93f};  // the fog's colour when there is fog, so far things melt into it
    Vector3 toSun{0, 1, 0};
    Color sun{1, 0.95f, 0.85f};
    float cloudCover = 0.35f;  // 0 clear, 1 overcast

    // From the frame's sky material (its tint), fog and the first directional light.
    [[nodiscard]] static SkyLook of(const RenderFrame& frame, const LightItem* sun);
};

// The eye below a water surface: the picture is tinted, the sky gone.
struct UnderWater {
    bool below = false;
    float surface = 0;  // the height of the surface above the eye
    Color tint{0.16f, 0.42f, 0.48f};
};

class FramePlan {
public:
    static constexpr int kMaxLights = 8;

    bool shadows = true;  // the sun casts shadows (off for the map)
    int groundSamples = kGroundSamples;  // the terrain grid's samples a side, at most (fewer for the map)
    static constexpr int kGroundSamples = 257;
    ShadowSettings shadowSettings;

    void build(const RenderFrame& frame, const CameraItem& camera, float aspect, const ParticleField* particles);
    void build(const RenderFrame& frame, const ViewSetup& view, int32_t cullingMask, bool sky,
               const ParticleField* particles);

    [[nodiscard]] const RenderQueue& main() const { return main_; }
    [[nodiscard]] const RenderQueue& casters() const { return casters_; }
    // The casters' draws: one per mesh and instance list, every sub-mesh at once, what blends
    // left out. Their instances are casters().instances().
    [[nodiscard]] const std::vector<DrawBatch>& casterBatches() const { return casterBatches_; }
    [[nodiscard]] bool shadowed() const { return shadowLight_ >= 0; }
    [[nodiscard]] const ShadowView& shadow() const { return shadow_; }
    // Directional lights first, then the others nearest the eye; at most kMaxLights. A frame
    // without lights gets a soft sun from behind the viewer, so shapes still show.
    [[nodiscard]] const std::vector<LightItem>& lights() const { return lights_; }
    // The index in lights() of the light that casts the shadow map; -1: none.
    [[nodiscard]] int shadowLight() const { return shadowLight_; }
    [[nodiscard]] const ParticleQuads& particles() const { return particles_; }
    [[nodiscard]] bool sky() const { return sky_; }
    [[nodiscard]] const SkyLook& skyLook() const { return skyLook_; }
    [[nodiscard]] const UnderWater& underWater() const { return underWater_; }
    // Whether the eye is below the surface of a water item of the frame, and where that is.
    [[nodiscard]] static UnderWater underWaterAt(const RenderFrame& frame, Vector3 eye);

    // The whole picture: sky, shadow pass, main pass, particles.
    [[nodiscard]] DrawStats stats() const;
    // A view's batches and terrains, each a draw.
    [[nodiscard]] static DrawStats statsOf(const RenderQueue& queue, int groundSamples = kGroundSamples);
    // The casters' draws. The ground casts none: the island's gentle slopes hardly shade
    // themselves, and their grid would cost as much as every caster on it.
    [[nodiscard]] DrawStats casterStats() const;

    // The cameras of the frame whose pictures are seen, in drawing order: every camera fills
    // the screen, so one that clears the colour (to the sky or a colour) hides all drawn
    // before it. Those in `skip` (a map's camera) are left out.
    [[nodiscard]] static std::vector<const CameraItem*> camerasSeen(const RenderFrame& frame,
                                                                   const std::vector<ObjectHandle>& skip);

    // The height samples of a terrain's drawn grid along one side: at most `most`, the last
    // sample always included.
    [[nodiscard]] static std::vector<int> terrainSamples(int resolution, int most = kGroundSamples);
    [[nodiscard]] static size_t terrainTriangles(const TerrainData& data, int most = kGroundSamples);

private:
    RenderQueue main_, casters_;
    std::vector<DrawBatch> casterBatches_;
    ShadowView shadow_;
    std::vector<LightItem> lights_;
    int shadowLight_ = -1;
    ParticleQuads particles_;
    bool sky_ = false;
    SkyLook skyLook_;
    UnderWater underWater_;
};

}  // namespace engine
