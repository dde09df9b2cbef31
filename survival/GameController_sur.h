// The survival scene's controller: greets the player, starts the mission, pauses and leaves,
// offers the display services the rest of the scene uses, takes the wild animals' bites and
// runs both deaths and both endings up to loading the level-end screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ClipPlayer;
class MiniMap;
class Slider;
class Text;
}  // namespace engine

class SurvivalLevelsManager;
class WaterBasic;
class treeChoping;

// start() fills the last four public references. Until then click() logs a missing AudioSource,
// and the fades show Fade_Obj without playing anything.
class GameController_sur : public engine::Component {
public:
    using player_death_dele = engine::Event<bool>::Function;
    // Raised with true when wild animals kill the player.
    static engine::Event<bool> player_death_Event;

    // Shown during play outside raft missions; SwimmerCanvas takes its place when IsRafterLevel is
    // set.
    engine::Ref<engine::GameObject> MainCanves;
    engine::Ref<engine::GameObject> SwimmerCanvas;
    engine::Ref<engine::GameObject> GeneralCanves;
    engine::Ref<engine::GameObject> PauseDialogue;
    engine::Ref<engine::GameObject> ObjectiveDialouge;
    engine::Ref<engine::Text> ObjectiveDialouge_Text;
    engine::Ref<engine::Text> ObjectiveDialouge_No;
    engine::Ref<engine::GameObject> ObjectiveStrip;
    // Used for both endings, with its first text replaced on success.
    engine::Ref<engine::GameObject> FailDialouge;
    engine::Ref<engine::GameObject> Toturial;
    // Must carry the Timer component itself; PauseBtn() and ResumeBtn() disable and enable it.
    engine::Ref<engine::GameObject> Timeee;
    std::shared_ptr<engine::AudioClip> ClickSound;
    engine::Ref<engine::GameObject> Fade_Obj;
    // Also holds the player's health: this class keeps no separate number.
    engine::Ref<engine::Slider> Player_Health_Slider;
    engine::Ref<engine::GameObject> Player_;
    engine::Ref<engine::GameObject> RafterPlayer_;
    engine::Ref<engine::GameObject> cut_Btn;
    engine::Ref<engine::GameObject> GliderBtn;
    engine::Ref<engine::GameObject> SkipBtn;
    std::shared_ptr<engine::AudioClip> YesSir_Sound;
    std::shared_ptr<engine::AudioClip> PlayerDie_Sound;
    engine::Ref<engine::GameObject> MiniMap_;
    engine::Ref<engine::MiniMap> map_controller;
    engine::Ref<treeChoping> player_tree_Chop_script;
    // DuplicatePlayer and AnimationCam are active while the conversation view stands in for
    // Player_.
    engine::Ref<engine::GameObject> DuplicatePlayer;
    engine::Ref<engine::GameObject> AnimationCam;
    // The Joystick component is looked up from this object through its parents; JoyStickObj_place
    // marks the resting position.
    engine::Ref<engine::GameObject> JoyStickObj;
    engine::Ref<engine::GameObject> JoyStickObj_place;
    engine::Ref<engine::ClipPlayer> BloodAnim;
    engine::Ref<engine::Text> Small_Strip_Top;
    std::vector<engine::Ref<WaterBasic>> Waters;
    // Chooses the canvas and map target, and turns off the tree resets, which otherwise need
    // player_tree_Chop_script.
    bool IsRafterLevel = false;
    // Takes over the position and angles of Player_ when sharks kill it.
    engine::Ref<engine::GameObject> DieBody;

    // Found on the first frame.
    engine::Ref<engine::ClipPlayer> fade_Anim;
    // Taken from Player_ itself; disabled for the conversation view and enabled again shortly
    // after it closes.
    engine::Ref<engine::Animator> Player_Anim;
    engine::Ref<SurvivalLevelsManager> levels_Manager;
    engine::Ref<engine::AudioSource> Self_Audio_Source;

    void start() override;

    void Objective_Levels_Text();
    void TutorialCancel_Button_Click();
    void ObjectiveDialogueOk_Button_Click();
    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void RestartBtn();

    // time_ is the wait in seconds before the strip shows.
    void ObjectiveStrip_Message(std::string obj, float time_);
    void Update_Top_Text_Strip(std::string msg);
    void fade(float time);
    void fadeAnims(float speed);
    void fadeBlood(float time);
    void HideAllControls();
    // val is whether Player_ is to be active, so true shows it.
    void HidingPlayer(bool val);
    void HideGeneral_Controls(bool val);
    void HideExtraItems();
    // true opens the conversation view, false returns to play.
    void DrillSerGeant_Cam_Hide(bool val);
    void PlayYes_SirSound();
    void NextObjective_Message_Display();

    // val is the health one bite takes; a bite on an empty slider starts the death.
    void Player_Health_by_WildAnimals(float val);
    void Death_Player_BY_Sharks();
    void LevelCompleted();
    void LevelFailed();

    // The mission's objective text, by mission number 1 to 10; empty for any other number.
    [[nodiscard]] static std::string objectiveText(int mission);
    // "Day 01" ... "Day 09", "Day 10" and up.
    [[nodiscard]] static std::string dayLabel(int mission);

private:
    void click();
    void show(const engine::Ref<engine::GameObject>& obj, const char* field, bool on);
    void resetTrees();
    void setTimerEnabled(bool on);
    void moveJoystickHome();
    // The text is passed by value because the routine outlives the call that starts it.
    engine::Sequence objectiveStripRoutine(std::string obj, float time_);
    engine::Sequence fadeRoutine(float time);
    engine::Sequence fadeBloodRoutine(float time);
    engine::Sequence nextObjectiveRoutine();
    engine::Sequence levelCompletedRoutine();
    engine::Sequence levelFailedRoutine();
};
