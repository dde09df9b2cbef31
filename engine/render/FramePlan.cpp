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

std::vector<const CameraItem*> FramePlan::camerasSeen(const RenderFrame& frame, const std::vector<ObjectHandle>& skip) {
    std::vector<const CameraItem*> seen;
    for (const CameraItem& c : frame.cameras) {
        if (std::find(skip.begin(), skip.end(), c.object) != skip.end()) continue;
        if (c.clearFlags == Camera::ClearFlags::Skybox || c.clearFlags == Camera::ClearFlags::SolidColor) seen.clear();
        seen.push_back(&c);
    }
    return seen;
}

namespace {
void addBatches(const std::vector<DrawBatch>& batches, DrawStats& s) {
    for (const DrawBatch& b : batches) {
        if (!b.instanceCount || !b.mesh) continue;
        size_t triangles = 0;
        if (b.wholeMesh) {
            for (const auto& list : b.mesh->subMeshes) triangles += list.size() / 3;
        } else if (b.subMesh >= 0 && static_cast<size_t>(b.subMesh) < b.mesh->subMeshes.size()) {
            triangles = b.mesh->subMeshes[static_cast<size_t>(b.subMesh)].size() / 3;
        }
        if (!triangles) continue;
        s.triangles += triangles * b.instanceCount;
        s.drawCalls++;
    }
}
}  // namespace

DrawStats FramePlan::casterStats() const {
    DrawStats s;
    addBatches(casterBatches_, s);
    return s;
}

DrawStats FramePlan::statsOf(const RenderQueue& queue) {
    DrawStats s;
    addBatches(queue.batches(), s);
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
    if (shadowed()) s += casterStats();
    s += statsOf(main_);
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
    // Every sub-mesh's batch holds the same instances as the first one's (a draw item or a
    // tree part brings all its sub-meshes), so the first, drawn whole, stands for them all.
    casterBatches_.clear();
    for (const DrawBatch& b : casters_.batches())
        if (b.subMesh == 0 && !b.transparent) {
            casterBatches_.push_back(b);
            casterBatches_.back().wholeMesh = true;
        }

    particles_.blended.clear();
    particles_.additive.clear();
    if (particles) particles->quads(view, cullingMask, particles_);
}

}  // namespace engine
