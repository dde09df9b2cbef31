// The level-end screen: shows the outcome, pays the completion reward, unlocks the next
// survival mission and asks once for a rating. Whichever mode ended, it works with the
// survival keys.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

class LevelCompleteScript : public engine::Component {
public:
    static constexpr float kReward = 100;
    static constexpr float kRewardCeiling = 4000;  // no reward once the balance has reached it
    static constexpr int kLastMission = 10;

    // Set by the next button; the character-selection screen clears it.
    static bool temP_bool;

    std::shared_ptr<engine::AudioClip> clickSound;
    engine::Ref<engine::GameObject> homeButton, RefreshButton, NextButton;
    engine::Ref<engine::GameObject> RateDialog;
    engine::Ref<engine::GameObject> dialogue;
    engine::Ref<engine::GameObject> overText, CompleteText, TimesUptext;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> Currency_text;
    // Optional: what this visit paid, "+100" or "+0", beside the balance.
    engine::Ref<engine::Text> earnedText;

    void start() override;

    void homeButton_OnClickListener();
    void RefreshButton_OnClickListener();
    void NextButton_OnClickListener();
    void RateDialogYesButton_YesButton_OnClickListener();
    void RateDialogNoButton_NoButton_OnClickListener();
    void PopUpButton();
    void POpUpCross();

private:
    void click();
    void show(const engine::Ref<engine::GameObject>& obj, bool on);
    void leaveFor(const char* scene);
};
