/*
 * Shows the result of a survival mission and settles its reward. start() does all the accounting:
 * it reads the outcome GameController_sur stored, pays cash and unlocks the next mission on
 * success, and then fills in the texts. The rating dialog and the result dialog are never switched
 * on together; answering the first brings up the second. The buttons that leave go through
 * leaveFor, which shows the loading object before it changes scene.
 */
#include "survival/LevelCompleteScript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"

using engine::PlayerPrefs;

// Static, so the value set by the Next button is still there after this scene and its component
// are gone.
bool LevelCompleteScript::temP_bool = false;

// Settles the result on the first frame. The reward is paid for each completed run, replays
// included, whereas the unlock depends on which mission was played.
void LevelCompleteScript::start() {
    // The key becomes 1 only when the player answers Yes, so after a No the rating dialog opens
    // again on the next result screen.
    if (PlayerPrefs::getInt(catalogue::keys::rate) == 1) {
        show(RateDialog, false);
        show(dialogue, true);
    } else {
        show(RateDialog, true);
        show(dialogue, false);
    }
    float paid = 0;
    // Only the GameOver value counts as a failure; anything else takes the completed branch and is
    // paid.
    if (PlayerPrefs::getString(catalogue::keys::LevelEnd) == catalogue::values::GameOver) {
        show(overText, true);
        show(CompleteText, false);
        show(NextButton, false);
        // GameController_sur clears this flag at the start of each mission, so a 1 here belongs to
        // the run that has just ended.
        if (PlayerPrefs::getInt(catalogue::keys::timeUp) == 1) show(TimesUptext, true);
    } else {
        float cash = PlayerPrefs::getFloat(catalogue::keys::total_cash);
        // The ceiling is tested before paying and the reward is never cut down, so a balance just
        // below it can end up above it. At or over the ceiling, paid stays 0.
        if (cash < kRewardCeiling) {
            PlayerPrefs::setFloat(catalogue::keys::total_cash, cash + kReward);
            paid = kReward;
        }
        show(overText, false);
        show(TimesUptext, false);
        show(CompleteText, true);
        show(NextButton, true);
        int unlocked = PlayerPrefs::getInt(catalogue::keys::unlocking_no_pref_survival);
        // Only finishing the newest unlocked mission opens another: with 4 unlocked, completing 4
        // unlocks 5, while replaying 2 changes nothing.
        if (unlocked == PlayerPrefs::getInt(catalogue::keys::Level_survival)) {
            // The highest value that may still be raised is kLastMission - 1, so the stored number
            // stops at kLastMission.
            if (unlocked <= kLastMission - 1) {
                PlayerPrefs::setInt(catalogue::keys::unlocking_no_pref_survival, unlocked + 1);
                PlayerPrefs::save();
            } else {
                PlayerPrefs::setInt(catalogue::keys::unlocking_no_pref_survival, kLastMission);
            }
        }
    }
    // Read back after the payment, so the total on screen already includes the reward that
    // earnedText shows separately.
    if (Currency_text) Currency_text->text = engine::formatNumber(PlayerPrefs::getFloat(catalogue::keys::total_cash));
    else engine::Log::error(displayName() + ": Currency_text is not set");
    if (earnedText) earnedText->text = "+" + engine::formatNumber(paid);
}

void LevelCompleteScript::homeButton_OnClickListener() {
    click();
    leaveFor(catalogue::scenes::Home);
}

void LevelCompleteScript::RefreshButton_OnClickListener() {
    click();
    leaveFor(catalogue::scenes::GamePlay_Surv);
}

void LevelCompleteScript::NextButton_OnClickListener() {
    click();
    temP_bool = true;
    leaveFor(catalogue::scenes::LevelSelection_Survival);
}

void LevelCompleteScript::RateDialogYesButton_YesButton_OnClickListener() {
    click();
    engine::Application::openURL(AdNetwork::rateUsLink());
    PlayerPrefs::setInt(catalogue::keys::rate, 1);
    PlayerPrefs::save();
    show(RateDialog, false);
    show(dialogue, true);
}

// Leaves the rate key alone, which is what makes the question return next time.
void LevelCompleteScript::RateDialogNoButton_NoButton_OnClickListener() {
    click();
    show(RateDialog, false);
    show(dialogue, true);
}

void LevelCompleteScript::PopUpButton() {
    engine::Application::openURL(engine::Settings::get(catalogue::settings::other_product_url));
}

void LevelCompleteScript::POpUpCross() {}

// The sound is played through the main camera's AudioSource, not one on this object, so the
// scene's main camera needs to carry one.
void LevelCompleteScript::click() {
    engine::Camera* camera = engine::Camera::main();
    if (auto* source = camera ? camera->getComponent<engine::AudioSource>() : nullptr) source->playOneShot(clickSound);
    else engine::Log::error(displayName() + ": no AudioSource on the main camera to play the click");
}

void LevelCompleteScript::show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
    else engine::Log::error(displayName() + ": a scene object it shows or hides is not set");
}

// The loading object is shown first, so that it is already active when the scene change is
// requested.
void LevelCompleteScript::leaveFor(const char* scene) {
    show(loading, true);
    engine::SceneManager::loadScene(scene);
}

REGISTER_CLASS(LevelCompleteScript, engine::Component) {
    field("clickSound", &LevelCompleteScript::clickSound);
    field("homeButton", &LevelCompleteScript::homeButton);
    field("RefreshButton", &LevelCompleteScript::RefreshButton);
    field("NextButton", &LevelCompleteScript::NextButton);
    field("RateDialog", &LevelCompleteScript::RateDialog);
    field("dialogue", &LevelCompleteScript::dialogue);
    field("overText", &LevelCompleteScript::overText);
    field("CompleteText", &LevelCompleteScript::CompleteText);
    field("TimesUptext", &LevelCompleteScript::TimesUptext);
    field("loading", &LevelCompleteScript::loading);
    field("Currency_text", &LevelCompleteScript::Currency_text);
    field("earnedText", &LevelCompleteScript::earnedText);
    // The getter ignores the instance because the value is static and the same for every one of
    // them.
    readOnly("temP_bool", [](const LevelCompleteScript&) { return LevelCompleteScript::temP_bool; });

    op("homeButton_OnClickListener", &LevelCompleteScript::homeButton_OnClickListener);
    op("RefreshButton_OnClickListener", &LevelCompleteScript::RefreshButton_OnClickListener);
    op("NextButton_OnClickListener", &LevelCompleteScript::NextButton_OnClickListener);
    op("RateDialogYesButton_YesButton_OnClickListener", &LevelCompleteScript::RateDialogYesButton_YesButton_OnClickListener);
    op("RateDialogNoButton_NoButton_OnClickListener", &LevelCompleteScript::RateDialogNoButton_NoButton_OnClickListener);
    op("PopUpButton", &LevelCompleteScript::PopUpButton);
    op("POpUpCross", &LevelCompleteScript::POpUpCross);
}
