// The skin screen's wallet: shows the cash total, grants the starting cash on the very first
// run, runs the unlock dialog (confirm, not enough cash, success, watch a video), takes the
// price and records which items are unlocked, under keys composed from the item's and the
// skin applier's object names.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/ChangeSkin.h"

class CurrentCash : public engine::Component {
public:
    engine::Ref<engine::Text> Cash_Text;
    float Current_Cash = 0;  // the starting cash
    engine::Ref<engine::GameObject> UnlockDialogue;  // optional
    engine::Ref<engine::Text> Coin_Text_Dialogue;
    engine::Ref<engine::GameObject> Unlocked_;
    engine::Ref<engine::GameObject> NotEnoughCash_;
    engine::Ref<engine::GameObject> Success_;
    engine::Ref<engine::GameObject> WatchVideoDialogue;

    void start() override;

    void HidingObject_Name(engine::Ref<engine::GameObject> name);
    void Get_Current_Change_Instance(engine::Ref<ChangeSkin> change_);
    void UnlockItem(float RecieveAmount);
    void Show_Rewarded_VideoAd();
    void Unlock_Button();
    void Cancel();
    void WatchRewardedVideo_Ad();
    void Rewarding_Player();
    void ClickSound();

    // The chosen item, remembered from its click until the next item click.
    [[nodiscard]] ChangeSkin* chosenApplier() const { return Snake_Skins_Instance_.get(); }
    [[nodiscard]] engine::GameObject* chosenOverlay() const { return Hiding_Object.get(); }
    [[nodiscard]] float requiredAmount() const { return RequiredAmount; }

    // "item name + suffix + applier name": the keys an item's unlock is stored under.
    [[nodiscard]] static std::string unlockKey(const engine::GameObject& item, const char* suffix,
                                               const ChangeSkin& applier);

private:
    void showCash();
    // The key of the chosen item, or "" (with an error line) when no skin applier is chosen.
    [[nodiscard]] std::string chosenItemKey(const char* suffix) const;

    engine::Ref<ChangeSkin> Snake_Skins_Instance_;
    engine::Ref<engine::GameObject> Hiding_Object;
    float RequiredAmount = 0;
};
