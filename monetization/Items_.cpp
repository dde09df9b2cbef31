/*
 * Decides whether a shop item shows as locked and what a click on it does. On start, the stored
 * flag for the item's kind shows or hides the overlay Child_; from then on the overlay's
 * visibility is itself the lock state that Button_Click reads. A locked click hands the item over
 * to the CurrentCash wallet, an unlocked one goes to the ChangeSkin applier.
 */
#include "monetization/Items_.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "frontend/Catalogue.h"
#include "frontend/ChangeSkin.h"
#include "monetization/CurrentCash.h"

using engine::PlayerPrefs;

void Items_::start() {
    ChangeSkin* applier = Change_Skin_Instance.get();
    if (!applier) {
        // Without the applier no key can be composed, so the overlay stays as the scene set it.
        engine::Log::error(displayName() + ": Change_Skin_Instance is not set; the item's unlock keys need it");
        return;
    }
    // Both object names are part of the key, so renaming the item or its applier loses sight of
    // unlocks already stored.
    const std::string cashKey = CurrentCash::unlockKey(*gameObject(), catalogue::keys::suffixCash, *applier);
    const std::string videoKey = CurrentCash::unlockKey(*gameObject(), catalogue::keys::suffixVideo, *applier);
    if (Child_) {
        switch (Items_Value) {
            case Item_to_Pick::coins:
                // Only a stored 1 counts as unlocked: 1 hides the overlay and the next click
                // applies the skin, while 0 leaves it showing and the next click opens the dialog.
                Child_->setActive(PlayerPrefs::getInt(cashKey) != 1);
                break;
            case Item_to_Pick::rewarded:
                Child_->setActive(PlayerPrefs::getInt(videoKey) != 1);
                break;
            case Item_to_Pick::simple:
                Child_->setActive(false);
                break;
        }
    }
    engine::trace(engine::formatNumber(PlayerPrefs::getInt(videoKey)));
}

// A locked item opens its dialog and is previewed; an unlocked one is applied for good.
void Items_::Button_Click() {
    ChangeSkin* applier = Change_Skin_Instance.get();
    CurrentCash* wallet = Current_Cash_Instance.get();
    // An item with no overlay counts as unlocked here, whatever its Items_Value.
    if (Child_ && Child_->activeInHierarchy()) {
        if (wallet && Items_Value != Item_to_Pick::simple) {
            wallet->HidingObject_Name(Child_);
            if (Items_Value == Item_to_Pick::coins)
                wallet->UnlockItem(cost_);
            else
                wallet->Show_Rewarded_VideoAd();
            // The wallet needs the applier as well as the overlay: its chosenItemKey yields ""
            // while no applier is chosen.
            wallet->Get_Current_Change_Instance(Change_Skin_Instance);
        }
    } else if (applier) {
        applier->ChangeSkin_(gameObject());
    }
    if (applier) applier->TempChangeSkin_(gameObject());
    if (wallet) wallet->ClickSound();
}

void Items_::validateScene(const engine::Scene& scene, std::vector<std::string>& errors) {
    for (auto* item : scene.findObjectsOfType<Items_>(true)) {
        const std::string where = item->gameObject()->path() + ": Items_.";
        if (!item->Change_Skin_Instance)
            errors.push_back(where + "Change_Skin_Instance: every item needs its skin applier");
        if (item->Child_ && item->Child_->transform()->parent() != item->transform())
            errors.push_back(where + "Child_: the lock overlay must be a direct child of the item");
    }
}

namespace {
// The comma expression registers the validator while statics initialise; the bool exists only to
// give that call a place to run.
const bool itemsValidated = (engine::ContentLibrary::addValidator(&Items_::validateScene), true);
}

REGISTER_CLASS(Items_, engine::Component) {
    field("Items_Value", &Items_::Items_Value);
    field("cost_", &Items_::cost_);
    field("Change_Skin_Instance", &Items_::Change_Skin_Instance);
    field("Current_Cash_Instance", &Items_::Current_Cash_Instance);
    field("Child_", &Items_::Child_);
    op("Button_Click", &Items_::Button_Click);
}
