// The training scene's controller: the one-time tutorial, the objective dialogue the player
// confirms to start, pausing with an ad, leaving or restarting, and the three ways a training
// mission ends (completed, failed, player died), each ending on the level-end scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AudioClip;
class ClipPlayer;
}  // namespace engine

class GameController : public engine::Component {
public:
    engine::Ref<engine::GameObject> PauseDialogue;
    // Child 0 holds the message text at its child 1; child 1 is hidden for the follow-up.
    engine::Ref<engine::GameObject> ObjectiveDialouge;
    // The end-of-mission panel, for success too; its first text is the message.
    engine::Ref<engine::GameObject> FailDialouge;
    engine::Ref<engine::GameObject> Toturial;
    engine::Ref<engine::GameObject> Left;
    engine::Ref<engine::GameObject> Right;
    engine::Ref<engine::GameObject> Race;
    engine::Ref<engine::GameObject> Brack;
    engine::Ref<engine::GameObject> Timeee;
    engine::Ref<engine::GameObject> GeneralCAnvas;
    std::shared_ptr<engine::AudioClip> ClickSound;
    engine::Ref<engine::GameObject> Player_;
    engine::Ref<engine::GameObject> Player_Cam;
    engine::Ref<engine::GameObject> Fade_Obj;

    // Taken from Fade_Obj on the first frame.
    engine::Ref<engine::ClipPlayer> fade_Anim;

    void start() override;

    void TutorialCancel_Button_Click();
    void ObjectiveDialogueOk_Button_Click();
    void fade();
    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void RestartBtn();
    void SkipBtn();
    void NextObjective_Message_Display();

    // Ends a training mission as completed (an objective point reached).
    void LevelCompleted();
    void LevelFailed();
    // Ends a training mission as failed, showing `msg` after `time_` seconds (energy drained).
    void PlayerDie(std::string msg, float time_);

private:
    void click();
    void show(const engine::Ref<engine::GameObject>& obj, const char* field, bool on);
    void setTimerEnabled(bool on);
    void setMessage(const std::string& msg);
    void endLevel(const char* result);
    engine::Sequence Delay_for_Message();
    engine::Sequence LevelCompleteDelay();
    engine::Sequence Delay();
    engine::Sequence Plaer_Die_Delay(std::string msg, float time_);
};
