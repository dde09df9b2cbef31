// Every drawn emitter's particles, kept between frames by the emitter's object: stepped in game
// time from the frame's particle items (an emitter missing from a frame is dropped), and turned
// into camera-facing quads for a view. Plain data: the window uploads the quads and draws each
// list as one instanced draw.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderQueue.h"

namespace engine {

// One quad as the GPU reads it: its centre, its half size, its colour.
struct ParticleQuad {
    float centre[3];
    float halfSize;
    Color colour;
};

struct ParticleQuads {
    std::vector<ParticleQuad> blended;   // farthest first
    std::vector<ParticleQuad> additive;  // any order: light adds up the same
    Vector3 right, up;                   // the view's, in the world
    [[nodiscard]] size_t count() const { return blended.size() + additive.size(); }
};

class ParticleField {
public:
    void update(const std::vector<ParticleItem>& items, float dt);
    // The live particles the view's culling mask shows, as quads facing it.
    void quads(const ViewSetup& view, int32_t cullingMask, ParticleQuads& out) const;
    [[nodiscard]] size_t emitterCount() const { return emitters_.size(); }
    [[nodiscard]] const ParticleEmitter* emitterOf(ObjectHandle object) const;

private:
    struct HandleHash {
        size_t operator()(ObjectHandle h) const noexcept { return (size_t(h.generation) << 32) ^ h.index; }
    };
    struct Entry {
        ParticleEmitter emitter;
        ParticleParams params;
        int32_t layer = 0;
        int64_t seen = 0;
    };
    std::unordered_map<ObjectHandle, Entry, HandleHash> emitters_;
    int64_t generation_ = 0;
};

}  // namespace engine
