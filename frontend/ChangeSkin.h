// The skin applier: dresses a character body in the skin of an item by swapping the body's
// materials for those whose names contain the item's name, filling its slots in order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ChangeSkin : public engine::Component {
public:
    engine::Ref<engine::GameObject> character_Body;
    std::vector<engine::AssetRef<engine::Material>> Changing_mats;
    std::vector<engine::Ref<engine::GameObject>> Dialogues_;
    // The body's material list, copied on the first frame and then edited.
    std::vector<engine::AssetRef<engine::Material>> all_character_mats;
    int32_t i = 0;  // slots filled by the last skin change

    void awake() override;
    void start() override;

    // Applies and remembers the skin of the item `name` (only the object's name is used).
    void ChangeSkin_(engine::Ref<engine::GameObject> name);
    // Shows the skin of the item `name` without remembering it.
    void TempChangeSkin_(engine::Ref<engine::GameObject> name);

private:
    // Fills slots from the first on with the matching materials and gives the body the list.
    void dress(const engine::GameObject& item, bool remember);

    engine::Ref<engine::Renderer> body_;
};
