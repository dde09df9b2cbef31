/*
 * Runs the unlock dialog for one chosen item and records the result in PlayerPrefs.
 * HidingObject_Name and Get_Current_Change_Instance set the choice, and UnlockItem then takes the
 * price and opens the dialog. The item is unlocked either by Unlock_Button, which pays with cash,
 * or by Rewarding_Player after a video. Both hide the overlay, apply the skin to the overlay's
 * parent and store a key. The balance lives in the preferences, not in a field.
 */
#include "monetization/CurrentCash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "frontend/Catalogue.h"
#include "frontend/ChangeSkin.h"

using engine::PlayerPrefs;

namespace {
// Accepts an empty reference, so a panel left unbound is simply skipped.
void setShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}
// Gives null both for a null object and for one without a parent.
engine::GameObject* parentOf(engine::GameObject* obj) {
    engine::Transform* p = obj ? obj->transform()->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}
}  // namespace

std::string CurrentCash::unlockKey(const engine::GameObject& item, const char* suffix, const ChangeSkin& applier) {
    // Item "Red", suffix "_x_" and applier "Snake" give "Red_x_Snake". Renaming either object
    // changes the key, and an unlock stored under the old name is no longer found.
    return item.name + suffix + applier.gameObject()->name;
}

void CurrentCash::start() {
    // Current_Cash is only the opening balance. If it is 500 and the player has spent 200, the
    // next start finds the flag set and keeps 300.
    if (PlayerPrefs::getInt(catalogue::keys::First__Time_Cash) != 1) {
        PlayerPrefs::setFloat(catalogue::keys::total_cash, Current_Cash);
        PlayerPrefs::setInt(catalogue::keys::First__Time_Cash, 1);
        PlayerPrefs::save();
    }
    showCash();
}

void CurrentCash::showCash() {
    // Reads the stored balance, so it has to be called after the new total is written.
    if (Cash_Text) Cash_Text->text = engine::formatNumber(PlayerPrefs::getFloat(catalogue::keys::total_cash));
}

void CurrentCash::HidingObject_Name(engine::Ref<engine::GameObject> name) { Hiding_Object = name; }

void CurrentCash::Get_Current_Change_Instance(engine::Ref<ChangeSkin> change_) {
    // A null applier is ignored and the previous one stays, whereas HidingObject_Name accepts null
    // and so clears the choice.
    if (change_) Snake_Skins_Instance_ = change_;
}

void CurrentCash::UnlockItem(float RecieveAmount) {
    // An item whose overlay is already gone is unlocked: no dialog.
    if (!Hiding_Object || !Hiding_Object->activeInHierarchy()) return;
    setShown(UnlockDialogue, true);
    setShown(Unlocked_, true);
    setShown(NotEnoughCash_, false);
    setShown(WatchVideoDialogue, false);
    setShown(Success_, false);
    // Kept for Unlock_Button, which compares it with the balance and deducts it.
    RequiredAmount = RecieveAmount;
    if (Coin_Text_Dialogue) Coin_Text_Dialogue->text = engine::formatNumber(RequiredAmount);
}

// Switches panels only; the surrounding UnlockDialogue must already be open.
void CurrentCash::Show_Rewarded_VideoAd() {
    setShown(Unlocked_, false);
    setShown(NotEnoughCash_, false);
    setShown(Success_, false);
    setShown(WatchVideoDialogue, true);
}

std::string CurrentCash::chosenItemKey(const char* suffix) const {
    engine::GameObject* item = parentOf(Hiding_Object.get());
    // The item is the parent of its overlay, and the key needs both item and applier. If either is
    // missing the reason is logged and an empty key returned, which callers take as "do not
    // store".
    if (!item || !Snake_Skins_Instance_) {
        engine::Log::error(displayName() + ": the chosen item has no " +
                           (item ? "skin applier" : "item object above its overlay") +
                           ", so its unlock cannot be recorded");
        return {};
    }
    return unlockKey(*item, suffix, *Snake_Skins_Instance_);
}

void CurrentCash::Unlock_Button() {
    float total = PlayerPrefs::getFloat(catalogue::keys::total_cash);
    // An exact match is enough: a price of 100 with a balance of 100 leaves 0.
    if (RequiredAmount <= total) {
        total -= RequiredAmount;
        PlayerPrefs::setFloat(catalogue::keys::total_cash, total);
        PlayerPrefs::save();
        showCash();
        if (engine::GameObject* overlay = Hiding_Object.get()) {
            // The hidden overlay also marks the item as unlocked: UnlockItem refuses to open the
            // dialog for it afterwards.
            overlay->setActive(false);
            if (Snake_Skins_Instance_) Snake_Skins_Instance_->ChangeSkin_(parentOf(overlay));
            if (std::string key = chosenItemKey(catalogue::keys::suffixCash); !key.empty()) {
                PlayerPrefs::setInt(key, 1);
                PlayerPrefs::save();
                engine::trace(key);
            }
        }
        setShown(UnlockDialogue, true);
        setShown(Unlocked_, false);
        setShown(NotEnoughCash_, false);
        setShown(Success_, true);
    } else {
        setShown(Unlocked_, false);
        setShown(NotEnoughCash_, true);
    }
    // Reached after success and refusal alike, so the video panel never stays beside either
    // result.
    setShown(WatchVideoDialogue, false);
    ClickSound();
}

void CurrentCash::Cancel() {
    // Closes the dialog but keeps the chosen item, applier and price.
    setShown(UnlockDialogue, false);
    // The dialog opens on its confirm panel next time.
    setShown(Unlocked_, true);
    setShown(NotEnoughCash_, false);
    setShown(Success_, false);
    setShown(WatchVideoDialogue, false);
    ClickSound();
}

// The video itself is started by the ad trigger bound to the same button.
void CurrentCash::WatchRewardedVideo_Ad() { ClickSound(); }

// A paid-out video's whole reward is the unlock of the last chosen item; no cash.
void CurrentCash::Rewarding_Player() {
    engine::GameObject* overlay = Hiding_Object.get();
    // Without a chosen item there is nothing to unlock, and the payout has no effect.
    if (!overlay) return;
    if (Snake_Skins_Instance_) Snake_Skins_Instance_->ChangeSkin_(parentOf(overlay));
    overlay->setActive(false);
    // Uses the video suffix, while a cash purchase uses its own.
    if (std::string key = chosenItemKey(catalogue::keys::suffixVideo); !key.empty()) {
        PlayerPrefs::setInt(key, 1);
        PlayerPrefs::save();
    }
    setShown(Unlocked_, false);
    setShown(NotEnoughCash_, false);
    setShown(Success_, false);
    setShown(WatchVideoDialogue, false);
}

void CurrentCash::ClickSound() {
    // The sound is optional: an object without an audio source stays silent.
    if (auto* source = getComponent<engine::AudioSource>()) source->play();
}

REGISTER_CLASS(CurrentCash, engine::Component) {
    field("Cash_Text", &CurrentCash::Cash_Text);
    field("Current_Cash", &CurrentCash::Current_Cash);
    field("UnlockDialogue", &CurrentCash::UnlockDialogue);
    field("Coin_Text_Dialogue", &CurrentCash::Coin_Text_Dialogue);
    field("Unlocked_", &CurrentCash::Unlocked_);
    field("NotEnoughCash_", &CurrentCash::NotEnoughCash_);
    field("Success_", &CurrentCash::Success_);
    field("WatchVideoDialogue", &CurrentCash::WatchVideoDialogue);
    // Selection and price are published read-only; they change through operations such as
    // HidingObject_Name and UnlockItem.
    readOnly("Snake_Skins_Instance_", [](const CurrentCash& c) { return engine::Ref<ChangeSkin>(c.chosenApplier()); });
    readOnly("Hiding_Object", [](const CurrentCash& c) { return engine::Ref<engine::GameObject>(c.chosenOverlay()); });
    readOnly("RequiredAmount", &CurrentCash::requiredAmount);
    op("HidingObject_Name", &CurrentCash::HidingObject_Name);
    op("Get_Current_Change_Instance", &CurrentCash::Get_Current_Change_Instance);
    op("UnlockItem", &CurrentCash::UnlockItem);
    op("Show_Rewarded_VideoAd", &CurrentCash::Show_Rewarded_VideoAd);
    op("Unlock_Button", &CurrentCash::Unlock_Button);
    op("Cancel", &CurrentCash::Cancel);
    op("WatchRewardedVideo_Ad", &CurrentCash::WatchRewardedVideo_Ad);
    op("Rewarding_Player", &CurrentCash::Rewarding_Player);
    op("ClickSound", &CurrentCash::ClickSound);
}
