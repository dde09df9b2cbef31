/*
 * Gives a renderer its private material copy on demand. material() replaces slot 0 with a copy
 * once, and weak references in ownCopies_ let ownsMaterial recognise that copy later without
 * keeping it alive.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_CLASS_AS(Renderer, Component, "Renderer") {
    field("materials", &Renderer::materials);
    property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);
}

AssetRef<Material> Renderer::material() {
    if (materials.empty() || !materials[0]) return nullptr;
    if (!ownsMaterial(0)) {
        materials[0] = materials[0]->copy();
        // Copies that were since replaced and released are dropped here, so the list does not grow
        // with each swap.
        std::erase_if(ownCopies_, [](const auto& w) { return w.expired(); });
        ownCopies_.push_back(materials[0]);
    }
    return materials[0];
}

void Renderer::setMaterial(AssetRef<Material> m) {
    if (materials.empty()) materials.resize(1);
    materials[0] = std::move(m);
}

bool Renderer::ownsMaterial(size_t slot) const {
    if (slot >= materials.size() || !materials[slot]) return false;
    return std::any_of(ownCopies_.begin(), ownCopies_.end(),
                       [&](const auto& w) { return w.lock() == materials[slot]; });
}

}  // namespace engine
