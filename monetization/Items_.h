// One item button of the skin shop: free, unlocked with cash, or unlocked by a rewarded
// video. Its lock overlay is derived from the stored unlock keys every time the screen opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ChangeSkin;
class CurrentCash;

enum class Item_to_Pick : int32_t { simple = 0, coins = 1, rewarded = 2 };

template <>
struct engine::EnumNames<Item_to_Pick> {
    static std::vector<std::string> names() { return {"simple", "coins", "rewarded"}; }
};

class Items_ : public engine::Component {
public:
    Item_to_Pick Items_Value = Item_to_Pick::simple;
    float cost_ = 0;
    engine::Ref<ChangeSkin> Change_Skin_Instance;
    engine::Ref<CurrentCash> Current_Cash_Instance;
    // The lock overlay: a direct child of this item's object.
    engine::Ref<engine::GameObject> Child_;

    void start() override;

    void Button_Click();

    // Scene check: every item names its skin applier (the unlock keys contain its name) and
    // its overlay, if any, sits directly under the item.
    static void validateScene(const engine::Scene& scene, std::vector<std::string>& errors);
};
