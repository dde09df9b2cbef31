// On a soldier: dresses the body in the uniform chosen in character selection, and, when
// asked to, watches the way ahead for climbable structures to offer the climb button.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class SkinChanger : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;
    std::vector<engine::AssetRef<engine::Material>> mats;
    bool IsCastRay = false;
    engine::Ref<engine::GameObject> ClimbBtn;

    static constexpr float kRayLift = 1;
    static constexpr float kRayLength = 0.7f;

    void start() override;
    void fixedUpdate() override;

    [[nodiscard]] static bool climbable(const std::string& name);
};
