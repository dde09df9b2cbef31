// What every renderer shares: the material list (one slot per sub-mesh) and the enabled flag
// the window backend draws by. `sharedMaterial` is slot 0 as configured, shared with every
// other user of that asset. `material()` is this renderer's own copy of slot 0, made on first
// use and kept in the slot, so changes through it stay on this object and die with the scene;
// `setMaterial` puts the given material in slot 0 as it is, without a copy.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    std::vector<AssetRef<Material>> materials;

    [[nodiscard]] AssetRef<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void setSharedMaterial(AssetRef<Material> m) { setMaterial(std::move(m)); }
    [[nodiscard]] AssetRef<Material> material();
    void setMaterial(AssetRef<Material> m);
    // True when slot i holds this renderer's own copy.
    [[nodiscard]] bool ownsMaterial(size_t slot) const;

protected:
    Renderer() = default;

private:
    std::vector<std::weak_ptr<Material>> ownCopies_;
};

}  // namespace engine
