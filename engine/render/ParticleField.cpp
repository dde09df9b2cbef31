/*
 * Keeps one simulated emitter per object and turns live particles into quads. Each update creates
 * or steps the emitters named by its items, storing their parameters and layer, which the quad
 * pass reads later along with the particles. That pass changes no simulation state, so several
 * views can draw from one update.
 */
#include "engine/render/ParticleField.h"

#include <algorithm>

namespace engine {

void ParticleField::update(const std::vector<ParticleItem>& items, float dt) {
    ++generation_;
    for (const ParticleItem& item : items) {
        // Seeded by the object, so two emitters of one template do not puff in step.
        auto [it, added] = emitters_.try_emplace(
            item.object, Entry{ParticleEmitter((uint64_t(item.object.generation) << 32) | item.object.index), {}, 0, 0});
        Entry& e = it->second;
        e.params = item.params;
        e.layer = item.layer;
        e.seen = generation_;
        e.emitter.step(item.params, item.emitterToWorld, dt);
    }
    // An entry without this call's stamp had no item; if its object returns, it starts again with
    // no particles.
    std::erase_if(emitters_, [&](const auto& kv) { return kv.second.seen != generation_; });
}

const ParticleEmitter* ParticleField::emitterOf(ObjectHandle object) const {
    // The pointer survives rehashing, but dangles once an update erases the entry.
    auto it = emitters_.find(object);
    return it == emitters_.end() ? nullptr : &it->second.emitter;
}

void ParticleField::quads(const ViewSetup& view, int32_t cullingMask, ParticleQuads& out) const {
    out.blended.clear();
    out.additive.clear();
    // The view's rows are the camera's right, up and forward in the world.
    const Matrix4x4& v = view.view;
    out.right = {v.m[0][0], v.m[0][1], v.m[0][2]};
    out.up = {v.m[1][0], v.m[1][1], v.m[1][2]};
    Frustum frustum = Frustum::fromMatrix(view.projection * view.view);
    struct Sorted {
        float depth;
        ParticleQuad quad;
    };
    std::vector<Sorted> blended;
    for (const auto& [handle, e] : emitters_) {
        // Masking with 31 keeps the shift within the mask's 32 bits.
        if (!(cullingMask & (1 << (e.layer & 31)))) continue;
        const ParticleParams& p = e.params;
        for (const Particle& q : e.emitter.live()) {
            float t = std::clamp(q.age / q.lifetime, 0.0f, 1.0f);
            // endSize is a multiple of startSize: 0.4 growing to 3 times gives a half size of 0.4
            // at mid-life.
            float half = 0.5f * p.startSize * (1 + (p.endSize - 1) * t);
            Vector3 s{half, half, half};
            if (half <= 0 || !frustum.intersects(q.position - s, q.position + s)) continue;
            Color c = p.startColor;
            // Fades in over the first tenth of its life, then towards the end alpha.
            float alpha = std::min(1.0f, t * 10) * (1 + (p.endAlpha - 1) * t);
            c.a *= alpha;
            ParticleQuad quad{{q.position.x, q.position.y, q.position.z}, half, c};
            if (p.additive) {
                out.additive.push_back(quad);
            } else {
                blended.push_back({view.view.multiplyPoint3x4(q.position).z, quad});
            }
        }
    }
    // Larger view z is farther, so blended quads draw back to front.
    std::stable_sort(blended.begin(), blended.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    out.blended.reserve(blended.size());
    for (const Sorted& s : blended) out.blended.push_back(s.quad);
}

}  // namespace engine
