#include "engine/render/FramePlan.h"

#include <algorithm>

#include "engine/terrain/TerrainData.h"

namespace engine {

std::vector<int> FramePlan::terrainSamples(int resolution) {
    std::vector<int> samples;
    if (resolution < 2) return samples;
    const int step = std::max(1, (resolution - 1 + 255) / 256);
    for (int i = 0; i < resolution - 1; i += step) samples.push_back(i);
    samples.push_back(resolution - 1);
    return samples;
}

size_t FramePlan::terrainTriangles(const TerrainData& data) {
    size_t side = terrainSamples(data.resolution()).size();
    return side < 2 ? 0 : (side - 1) * (side - 1) * 2;
}

DrawStats FramePlan::statsOf(const RenderQueue& queue, bool withTransparent) {
    DrawStats s;
    for (const DrawBatch& b : queue.batches()) {
        if ((b.transparent && !withTransparent) || !b.instanceCount || !b.mesh) continue;
        if (b.subMesh < 0 || static_cast<size_t>(b.subMesh) >= b.mesh->subMeshes.size()) continue;
        size_t triangles = b.mesh->subMeshes[static_cast<size_t>(b.subMesh)].size() / 3;
        if (!triangles) continue;
        s.triangles += triangles * b.instanceCount;
        s.drawCalls++;
    }
    for (const TerrainItem* t : queue.terrains()) {
        size_t triangles = terrainTriangles(*t->data);
        if (!triangles) continue;
        s.triangles += triangles;
        s.drawCalls++;
    }
    return s;
}

DrawStats FramePlan::stats() const {
    DrawStats s;
    if (sky_) s += {1, 1};
    if (shadowed()) s += statsOf(casters_, false);
    s += statsOf(main_, true);
    for (size_t n : {particles_.blended.size(), particles_.additive.size()})
        if (n) s += {n * 2, 1};
    return s;
}

void FramePlan::build(const RenderFrame& frame, const CameraItem& camera, float aspect,
                      const ParticleField* particles) {
    build(frame, RenderQueue::viewOf(camera, aspect), camera.cullingMask,
          camera.clearFlags == Camera::ClearFlags::Skybox, particles);
}

void FramePlan::build(const RenderFrame& frame, const ViewSetup& view, int32_t cullingMask, bool sky,
                      const ParticleField* particles) {
    sky_ = sky;
    main_.build(frame, view, cullingMask);
    const Vector3 eye = view.eye;

    std::vector<const LightItem*> order;
    for (const LightItem& l : frame.lights) order.push_back(&l);
    std::stable_sort(order.begin(), order.end(), [&](const LightItem* a, const LightItem* b) {
        bool da = a->type == Light::Type::Directional, db = b->type == Light::Type::Directional;
        if (da != db) return da;
        return (a->position - eye).sqrMagnitude() < (b->position - eye).sqrMagnitude();
    });
    lights_.clear();
    for (const LightItem* l : order) {
        if (lights_.size() == kMaxLights) break;
        lights_.push_back(*l);
    }
    shadowLight_ = -1;
    if (lights_.empty()) {
        LightItem fallback;
        fallback.type = Light::Type::Directional;
        fallback.color = Color::white();
        fallback.intensity = 0.8f;
        fallback.direction = Vector3(0.3f, -0.8f, 0.5f).normalized();
        lights_.push_back(fallback);
    } else if (shadows && lights_.front().type == Light::Type::Directional && lights_.front().intensity > 0) {
        shadowLight_ = 0;
    }

    if (shadowed() && (!main_.batches().empty() || !main_.terrains().empty())) {
        shadow_ = ShadowView::fit(view, lights_.front().direction, shadowSettings);
        casters_.build(frame, shadow_.light, cullingMask);
    } else {
        shadowLight_ = -1;
        casters_.build(RenderFrame{}, view, 0);
    }

    particles_.blended.clear();
    particles_.additive.clear();
    if (particles) particles->quads(view, cullingMask, particles_);
}

}  // namespace engine
