/*
 * Works out what one view shows from a RenderFrame and adds up its triangles and draws, with no
 * graphics call. Both build overloads end in the one that takes a ViewSetup; it fills the main
 * queue before it settles the shadow light, since a view with nothing in it gets no shadow pass.
 * The accessors and stats() report what the last build left, so build comes first. The static
 * functions read only their arguments and need no plan.
 */
#include "engine/render/FramePlan.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

// For a `most` of 2 or more the step is (resolution - 1) / (most - 1) rounded up, which keeps the
// count within `most`; the last cell may be narrower than the rest. With resolution 11 and most 4
// the step is (10 + 2) / 3 = 4 and the samples are 0, 4, 8, 10.
std::vector<int> FramePlan::terrainSamples(int resolution, int most) {
    std::vector<int> samples;
    if (resolution < 2) return samples;
    const int cells = std::max(1, most - 1);
    const int step = std::max(1, (resolution - 1 + cells - 1) / cells);
    for (int i = 0; i < resolution - 1; i += step) samples.push_back(i);
    samples.push_back(resolution - 1);
    return samples;
}

size_t FramePlan::terrainTriangles(const TerrainData& data, int most) {
    size_t side = terrainSamples(data.resolution(), most).size();
    return side < 2 ? 0 : (side - 1) * (side - 1) * 2;
}

// Later steps build on earlier ones: the sky tint sets both colours, fog replaces the horizon, and
// the sun then warms whichever horizon is left. A null sun keeps the default sun and toSun.
SkyLook SkyLook::of(const RenderFrame& frame, const LightItem* sun) {
    SkyLook look;
    if (const Material* sky = frame.settings.skybox.get()) {
        for (const char* name : {"_SkyTint", "_Tint", "_Color"})
            if (sky->hasProperty(name)) {
                Color tint = sky->getColor(name);
                look.zenith = tint;
                look.horizon = Color::lerp(tint, Color::white(), 0.55f);
                // A grey sky is a cloudy one: the less colour, the more cloud.
                float hi = std::max({tint.r, tint.g, tint.b}), lo = std::min({tint.r, tint.g, tint.b});
                // The threshold avoids dividing by zero for a black tint, which counts as grey.
                // Tint (0.6, 0.7, 0.8) has saturation 0.2 / 0.8 = 0.25 and cover 1 - 0.4 = 0.6.
                float saturation = hi > 1e-4f ? (hi - lo) / hi : 0;
                look.cloudCover = std::clamp(1.0f - saturation * 1.6f, 0.15f, 0.95f);
                break;
            }
    }
    if (frame.settings.fog) {
        look.horizon = frame.settings.fogColor;
        look.horizon.a = 1;
    }
    if (sun) {
        Vector3 d = sun->direction.sqrMagnitude() > 1e-8f ? sun->direction.normalized() : Vector3::down();
        look.toSun = Vector3::zero() - d;
        look.sun = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
        // A low sun warms the horizon.
        float low = std::clamp(1.0f - look.toSun.y * 2.5f, 0.0f, 1.0f);
        // `low` is 0 once toSun.y reaches 0.4 and 1 at or below the horizon; at 0.2 it is 0.5, so
        // a quarter of the warmer colour is mixed in.
        look.horizon = Color::lerp(look.horizon, {look.horizon.r * 1.1f, look.horizon.g * 0.92f, look.horizon.b * 0.8f, 1},
                                   low * 0.5f);
    }
    return look;
}

UnderWater FramePlan::underWaterAt(const RenderFrame& frame, Vector3 eye) {
    UnderWater out;
    float nearest = INFINITY;
    for (const DrawItem& item : frame.draws) {
        bool water = false;
        for (const auto& m : item.materials) water = water || (m && m->shader == "Water");
        if (!water || !item.mesh || item.mesh->vertices.empty()) continue;
        // The surface's extent: its mesh's box under its transform.
        Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
        Bounds b = item.mesh->bounds();
        // The bits of k pick min or max per axis: k = 5 takes max x, min y, max z. All eight
        // corners are needed because a rotation can make any of them the extreme one.
        for (int k = 0; k < 8; ++k) {
            Vector3 corner{k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y, k & 4 ? b.max().z : b.min().z};
            Vector3 p = item.objectToWorld.multiplyPoint3x4(corner);
            lo = Vector3::min(lo, p);
            hi = Vector3::max(hi, p);
        }
        // There is no test against lo.y, so an eye at any depth below the surface counts as under
        // it; level with the top it does not.
        if (eye.x < lo.x || eye.x > hi.x || eye.z < lo.z || eye.z > hi.z || eye.y >= hi.y) continue;
        // The nearest surface above the eye is the one it is under.
        if (hi.y - eye.y < nearest) {
            nearest = hi.y - eye.y;
            out.below = true;
            out.surface = hi.y;
        }
    }
    return out;
}

// The pointers lead into frame.cameras and hold only while that list is unchanged. Skipped cameras
// are dropped before the clear test, so they hide nothing.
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
// Instances multiply a batch's triangles but not its draw call. A batch without instances, mesh or
// triangles costs nothing, and an out-of-range subMesh counts as no triangles.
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

DrawStats FramePlan::statsOf(const RenderQueue& queue, int groundSamples) {
    DrawStats s;
    addBatches(queue.batches(), s);
    for (const TerrainItem* t : queue.terrains()) {
        size_t triangles = terrainTriangles(*t->data, groundSamples);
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
    s += statsOf(main_, groundSamples);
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
    // Lights of the same kind go nearest first and ties keep the frame's order, so the cut at
    // kMaxLights drops the far ones.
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
        // Building from an empty frame replaces the casters an earlier build may have left.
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

    const LightItem* sun = nullptr;
    for (const LightItem& l : lights_)
        if (l.type == Light::Type::Directional) {
            sun = &l;
            break;
        }
    // The fallback light is held back from the sky: a frame without lights keeps SkyLook's default
    // sun.
    skyLook_ = SkyLook::of(frame, frame.lights.empty() ? nullptr : sun);
    underWater_ = underWaterAt(frame, eye);

    // Emptied even when there is no particle field, so stats() does not count an earlier build's
    // quads.
    particles_.blended.clear();
    particles_.additive.clear();
    if (particles) particles->quads(view, cullingMask, particles_);
}

}  // namespace engine
