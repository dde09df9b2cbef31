/*
 * Runs a survival mission from its opening tutorial or objective dialog to the load of the
 * LevelEnd scene. start() fetches the components the other methods use and picks the first dialog;
 * play begins when ObjectiveDialogueOk_Button_Click brings up the HUD and activates the levels.
 * From then on callers drive messages, fades, health and the conversation view until
 * LevelCompleted or LevelFailed runs. Those two store the outcome in PlayerPrefs, where the result
 * screen reads it. Delayed steps are sequences or invoke calls, so the methods that start them
 * return before the step has happened.
 */
#include "survival/GameController_sur.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Joystick.h"
#include "engine/packages/MiniMap.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"
#include "player/WaterBasic.h"
#include "player/treeChoping.h"
#include "survival/SurvivalLevelsManager.h"
#include "survival/Timer.h"

using engine::PlayerPrefs;

// Static, so it belongs to no single controller and is not tied to one scene's instance. In this
// class the wild-animal death raises it; Death_Player_BY_Sharks does not.
engine::Event<bool> GameController_sur::player_death_Event;

namespace {
// fadeAnims sets the playback speed through this name, so it has to match the clip's name on
// Fade_Obj.
constexpr const char* kFadeClip = "fadeAnimation";
constexpr const char* kDieTrigger = "die";
constexpr const char* kGoodJob = "Good Job!!!";
constexpr const char* kDriveBus = "-> Drive Bus To Station!!!";

// Ordered by mission and indexed with mission - 1, so entry 3 (tree cutting) is mission 4. The
// length and the upper bound in objectiveText have to change together.
const char* const kObjectiveTexts[10] = {
    "SURVIVAL :\nYou are the only survivor from the big wrecked airplane!\nFind a cave to reach at safe point! \n "
    "Be cautious and defend yourself from wild beasts\n& shark attacks! Follow the map!",
    "UNDERWATER SWIMMING :\nFind treasure in underwater!\nGo outside to cave & swim down to ocean at indicated\npoint! "
    "Follow the map!",
    "CRAFTING & HORSE RIDING :\nCraft your tools & find a horse & reach at indicated point!\nGo near horse & press ride "
    "button!\nFollow the map & target indications.",
    "TREES CUTTING :\nCut 2 trees by using axe & build raft!\nGo near any tree & use your axe button!\nFollow the map & "
    "target indications.",
    "DEER HUNTING :\nUse your axe and hunt 1 deer!\nFollow the map & target indications.",
    "RAFT :\nDrive your raft and reach at indicated safe point!\nFollow the map & target indications.",
    "SURVIVAL :\nKill 1 wild lion by using Axe!\nFollow the map & target indications.",
    "SURVIVAL :\nKill 1 wild bear by using Axe!\nFollow the map & target indications.",
    "SURVIVAL :\nKill 1 wild wolf by using Axe!\nFollow the map & target indications.",
    "RAFT :\nBuild 1 strong raft!\nCollect woods by chooping down trees for raft! \nGo near any tree & use axe!!! "
    "\nFollow the map & target indications.",
};

// The first text below an object, the way the strips and the banner carry theirs.
engine::Text* firstText(engine::GameObject* obj) { return obj ? obj->getComponentInChildren<engine::Text>() : nullptr; }
}  // namespace

// Missions 1 to 10 map to indices 0 to 9; any other number gives an empty string instead of
// reading outside the array.
std::string GameController_sur::objectiveText(int mission) {
    return mission >= 1 && mission <= 10 ? kObjectiveTexts[mission - 1] : "";
}

// Pads to two digits by choosing the prefix: 3 becomes "Day 03", 10 becomes "Day 10".
std::string GameController_sur::dayLabel(int mission) {
    return (mission <= 9 ? "Day 0" : "Day ") + std::to_string(mission);
}

// Has to run before the buttons are used: the fade, player animator, levels manager and audio
// source are looked up here and nowhere else. It also clears the timeUp flag, so that a time-out
// from an earlier attempt does not show up on this mission's result screen.
void GameController_sur::start() {
    engine::Time::setTimeScale(1);
    PlayerPrefs::setInt(catalogue::keys::timeUp, 0);
    PlayerPrefs::save();
    // A stored 1 means the tutorial has been shown before, so the objective dialog opens straight
    // away. Otherwise the tutorial comes first and TutorialCancel_Button_Click leads on to the
    // objective.
    if (PlayerPrefs::getInt(catalogue::keys::tutorial) == 1) {
        show(Toturial, "Toturial", false);
        show(ObjectiveDialouge, "ObjectiveDialouge", true);
        show(MainCanves, "MainCanves", false);
    } else {
        show(Toturial, "Toturial", true);
        show(ObjectiveDialouge, "ObjectiveDialouge", false);
        // Stored as soon as the tutorial appears, not when it is closed, so leaving halfway
        // through still counts as having seen it.
        PlayerPrefs::setInt(catalogue::keys::tutorial, 1);
        PlayerPrefs::save();
    }
    fade_Anim = Fade_Obj ? Fade_Obj->getComponent<engine::ClipPlayer>() : nullptr;
    if (Player_) Player_Anim = Player_->getComponent<engine::Animator>();
    levels_Manager = engine::findObjectOfType<SurvivalLevelsManager>(true);
    Self_Audio_Source = getComponent<engine::AudioSource>();
    Objective_Levels_Text();
    show(SkipBtn, "SkipBtn", false);
}

// Fills the objective dialog for the mission number held in PlayerPrefs under Level_survival.
void GameController_sur::Objective_Levels_Text() {
    int n = PlayerPrefs::getInt(catalogue::keys::Level_survival);
    std::string text = objectiveText(n);
    // A mission outside 1 to 10 has no text, and the dialog then keeps whatever it already shows.
    // The day label below is written regardless.
    if (!text.empty() && ObjectiveDialouge_Text) ObjectiveDialouge_Text->text = text;
    if (ObjectiveDialouge_No) ObjectiveDialouge_No->text = dayLabel(n);
    else engine::Log::error(displayName() + ": ObjectiveDialouge_No is not set");
}

void GameController_sur::TutorialCancel_Button_Click() {
    click();
    show(ObjectiveDialouge, "ObjectiveDialouge", true);
    show(Toturial, "Toturial", false);
}

// The real start of play: swaps the objective dialog for the HUD, with the swimmer canvas on a
// raft mission and the main canvas on the others, and then activates the levels.
void GameController_sur::ObjectiveDialogueOk_Button_Click() {
    click();
    show(MiniMap_, "MiniMap_", true);
    if (IsRafterLevel) show(SwimmerCanvas, "SwimmerCanvas", true);
    else show(MainCanves, "MainCanves", true);
    if (map_controller) {
        // The target is chosen by name before the map object is switched on, so the map is already
        // set to follow the raft or the character when it becomes active.
        map_controller->follow(IsRafterLevel ? "raft" : "chrt");
        map_controller->gameObject()->setActive(true);
    } else {
        engine::Log::error(displayName() + ": map_controller is not set");
    }
    show(GeneralCanves, "GeneralCanves", true);
    show(ObjectiveDialouge, "ObjectiveDialouge", false);
    fade(0);
    if (levels_Manager) levels_Manager->ActivateLevels();
    else engine::Log::error(displayName() + ": the scene has no SurvivalLevelsManager");
    for (auto& water : Waters)
        if (water) water->setEnabled(true);
}

// Stops game time and disables the timer component as well; ResumeBtn undoes both, so the two
// methods have to stay in step.
void GameController_sur::PauseBtn() {
    engine::Time::setTimeScale(0);
    show(PauseDialogue, "PauseDialogue", true);
    setTimerEnabled(false);
    click();
    AdNetwork::Game_Over_Pause_Ads_opt_3();
}

void GameController_sur::ResumeBtn() {
    engine::Time::setTimeScale(1);
    click();
    show(PauseDialogue, "PauseDialogue", false);
    setTimerEnabled(true);
}

// May be pressed from the pause dialog while the time scale is 0, hence the return to 1 before the
// scene changes. RestartBtn does the same.
void GameController_sur::HomeBtn() {
    click();
    engine::Time::setTimeScale(1);
    // Felled trees are removed from terrain data that outlives the scene, so they are put back
    // before leaving. Raft missions skip this step.
    if (!IsRafterLevel) resetTrees();
    engine::SceneManager::loadScene(catalogue::scenes::Home);
}

void GameController_sur::RestartBtn() {
    if (!IsRafterLevel) resetTrees();
    click();
    engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene(catalogue::scenes::GamePlay_Surv);
}

void GameController_sur::ObjectiveStrip_Message(std::string obj, float time_) {
    startSequence(objectiveStripRoutine(std::move(obj), time_));
}

// The text is taken by value because the sequence goes on after the caller has returned; a
// reference could be dangling by the time the wait ends.
engine::Sequence GameController_sur::objectiveStripRoutine(std::string obj, float time_) {
    co_await engine::wait(time_);
    show(ObjectiveStrip, "ObjectiveStrip", true);
    if (engine::Text* t = firstText(ObjectiveStrip.get())) t->text = obj;
}

void GameController_sur::Update_Top_Text_Strip(std::string msg) {
    if (Small_Strip_Top) Small_Strip_Top->text = std::move(msg);
    else engine::Log::error(displayName() + ": Small_Strip_Top is not set");
}

// Plays the fade after the given number of seconds. Even with 0 it goes through a sequence, and it
// sets no speed of its own, unlike fadeAnims.
void GameController_sur::fade(float time) { startSequence(fadeRoutine(time)); }

engine::Sequence GameController_sur::fadeRoutine(float time) {
    co_await engine::wait(time);
    show(Fade_Obj, "Fade_Obj", true);
    if (fade_Anim) fade_Anim->play();
}

// Plays at once, without a delay. The speed is set before play() so that it applies to this run
// from its first frame.
void GameController_sur::fadeAnims(float speed) {
    show(Fade_Obj, "Fade_Obj", true);
    if (!fade_Anim) return;
    fade_Anim->setSpeed(kFadeClip, speed);
    fade_Anim->play();
}

void GameController_sur::fadeBlood(float time) { startSequence(fadeBloodRoutine(time)); }

engine::Sequence GameController_sur::fadeBloodRoutine(float time) {
    co_await engine::wait(time);
    // Checked after the wait, so the test applies to the reference as it stands when it is about
    // to be used.
    if (!BloodAnim) {
        engine::Log::error(displayName() + ": BloodAnim is not set");
        co_return;
    }
    BloodAnim->gameObject()->setActive(true);
    BloodAnim->play();
}

// Despite the name this switches off the player object and leaves the canvases alone;
// HideGeneral_Controls deals with those.
void GameController_sur::HideAllControls() { show(Player_, "Player_", false); }

// The flag is passed on as the active state: true shows the player, false hides it.
void GameController_sur::HidingPlayer(bool val) { show(Player_, "Player_", val); }

// True shows the controls and false hides them. The swimmer canvas goes off in both cases, so a
// caller that wants the raft's controls back has to show them itself.
void GameController_sur::HideGeneral_Controls(bool val) {
    moveJoystickHome();
    show(MainCanves, "MainCanves", val);
    show(GeneralCanves, "GeneralCanves", val);
    show(MiniMap_, "MiniMap_", val);
    show(SwimmerCanvas, "SwimmerCanvas", false);
}

// Changes the HUD over to gliding: the health bar and cut button go, the glider button comes. Fog
// is a setting of the current render state, not of an object in this class.
void GameController_sur::HideExtraItems() {
    if (Player_Health_Slider) Player_Health_Slider->gameObject()->setActive(false);
    show(cut_Btn, "cut_Btn", false);
    show(GliderBtn, "GliderBtn", true);
    engine::RenderState::current().fog = false;
}

// True enters the conversation view, with the duplicate standing in for the player under the
// animation camera; false returns to play. Calls are meant to come in pairs, since the second half
// restores what the first switched off.
void GameController_sur::DrillSerGeant_Cam_Hide(bool val) {
    if (val) {
        if (Player_Anim) Player_Anim->setEnabled(false);
        show(Player_, "Player_", false);
        show(DuplicatePlayer, "DuplicatePlayer", true);
        show(AnimationCam, "AnimationCam", true);
        fade(0);
        return;
    }
    moveJoystickHome();
    show(Player_, "Player_", true);
    // The Joystick component is searched for from JoyStickObj upwards. Resetting it drops input
    // held when the conversation began, so the player does not walk off by itself.
    if (engine::Joystick* stick = JoyStickObj ? JoyStickObj->getComponentInParent<engine::Joystick>() : nullptr)
        stick->reset();
    // The delayed call captures a copy of the reference instead of this, and tests it again when
    // it runs 0.2 seconds later, in case the animator has gone by then.
    engine::Ref<engine::Animator> anim = Player_Anim;
    invoke([anim] { if (anim) anim->setEnabled(true); }, 0.2f);
    show(DuplicatePlayer, "DuplicatePlayer", false);
    show(AnimationCam, "AnimationCam", false);
}

void GameController_sur::PlayYes_SirSound() {
    if (Self_Audio_Source) Self_Audio_Source->playOneShot(YesSir_Sound);
}

// Reuses the objective dialog as a three-second notice. Parts are found by child position, so
// reordering the dialog's children in the scene changes what is hidden and which text is replaced.
void GameController_sur::NextObjective_Message_Display() {
    show(ObjectiveDialouge, "ObjectiveDialouge", true);
    if (ObjectiveDialouge) {
        engine::Transform* dialog = ObjectiveDialouge->transform();
        // The second child is hidden and not shown again by this class.
        if (engine::Transform* second = dialog->child(1)) second->gameObject()->setActive(false);
        // The text to replace sits on the second child of the dialog's first child; each step is
        // tested, so a missing one leaves the text unchanged.
        engine::Transform* first = dialog->child(0);
        engine::Transform* label = first ? first->child(1) : nullptr;
        if (engine::Text* t = label ? label->gameObject()->getComponent<engine::Text>() : nullptr) t->text = kDriveBus;
    }
    startSequence(nextObjectiveRoutine());
}

engine::Sequence GameController_sur::nextObjectiveRoutine() {
    co_await engine::wait(3);
    show(ObjectiveDialouge, "ObjectiveDialouge", false);
}

// Takes val off the health bar, or starts the death once the bar is already empty. The hit that
// empties it does not kill: from 10 with hits of 5, the first two leave 5 and 0, and the third
// starts the death.
void GameController_sur::Player_Health_by_WildAnimals(float val) {
    if (!Player_Health_Slider) {
        engine::Log::error(displayName() + ": Player_Health_Slider is not set");
        return;
    }
    if (Player_Health_Slider->value() > 0) {
        Player_Health_Slider->setValue(Player_Health_Slider->value() - val);
        return;
    }
    if (Player_) {
        // Without the tag and layer it had, the body no longer matches checks that look for the
        // player by either of them.
        Player_->tag = catalogue::tags::Untagged;
        Player_->layer = catalogue::layers::Default;
    }
    if (Player_Anim) Player_Anim->setTrigger(kDieTrigger);
    player_death_Event.raise(true);
    HideGeneral_Controls(false);
    // Leaves 4 seconds for the die animation; levelFailedRoutine then waits 2 more, so the result
    // screen loads about 6 seconds after the fatal hit.
    invoke([this] { LevelFailed(); }, 4);
    engine::trace("die-----");
}

// Whichever body is active decides how the death looks: on foot the player is swapped for DieBody,
// on the raft the rafter plays its die animation. If neither is active, the sound, fade and
// failure still follow.
void GameController_sur::Death_Player_BY_Sharks() {
    HideGeneral_Controls(false);
    if (Player_ && Player_->activeInHierarchy()) {
        HideAllControls();
        if (DieBody) {
            // Placed and turned before it is activated, so that it appears where the player was.
            DieBody->transform()->setPosition(Player_->transform()->position());
            DieBody->transform()->setEulerAngles(Player_->transform()->localEulerAngles());
            DieBody->setActive(true);
        } else {
            engine::Log::error(displayName() + ": DieBody is not set");
        }
    } else if (RafterPlayer_ && RafterPlayer_->activeInHierarchy()) {
        if (auto* anim = RafterPlayer_->getComponent<engine::Animator>()) anim->setTrigger(kDieTrigger);
    }
    if (Self_Audio_Source) Self_Audio_Source->playOneShot(PlayerDie_Sound);
    fade(0.2f);
    invoke([this] { LevelFailed(); }, 2);
}

void GameController_sur::LevelCompleted() { startSequence(levelCompletedRoutine()); }

// Hides the HUD at once, shows the message after 3.5 seconds and loads the result screen 2 seconds
// later, 5.5 in total.
engine::Sequence GameController_sur::levelCompletedRoutine() {
    show(MainCanves, "MainCanves", false);
    show(GeneralCanves, "GeneralCanves", false);
    show(MiniMap_, "MiniMap_", false);
    // The raft's controls leave with the rest of the HUD: nothing is left to steer.
    show(SwimmerCanvas, "SwimmerCanvas", false);
    co_await engine::wait(3.5f);
    if (!IsRafterLevel) resetTrees();
    // The same dialog serves both endings: here its first text is overwritten, while
    // levelFailedRoutine shows it with the text it already has.
    show(FailDialouge, "FailDialouge", true);
    if (engine::Text* t = firstText(FailDialouge.get())) t->text = kGoodJob;
    co_await engine::wait(2);
    // The result screen decides between reward and game over from this value, so it has to be
    // stored before the scene is loaded.
    PlayerPrefs::setString(catalogue::keys::LevelEnd, catalogue::values::complete);
    PlayerPrefs::save();
    engine::SceneManager::loadScene(catalogue::scenes::LevelEnd);
}

void GameController_sur::LevelFailed() { startSequence(levelFailedRoutine()); }

// Unlike the completed ending it restores the trees and shows the dialog immediately, then waits 2
// seconds before loading the result screen.
engine::Sequence GameController_sur::levelFailedRoutine() {
    if (!IsRafterLevel) resetTrees();
    show(MiniMap_, "MiniMap_", false);
    show(MainCanves, "MainCanves", false);
    show(GeneralCanves, "GeneralCanves", false);
    show(SwimmerCanvas, "SwimmerCanvas", false);
    show(FailDialouge, "FailDialouge", true);
    co_await engine::wait(2);
    PlayerPrefs::setString(catalogue::keys::LevelEnd, catalogue::values::GameOver);
    PlayerPrefs::save();
    engine::SceneManager::loadScene(catalogue::scenes::LevelEnd);
}

void GameController_sur::click() {
    if (Self_Audio_Source) Self_Audio_Source->playOneShot(ClickSound);
    else engine::Log::error(displayName() + ": no AudioSource on the controller's object to play the click");
}

// Switches an object on or off. A reference left unset is logged under its field name and skipped,
// so one gap in the scene does not stop the caller's remaining steps.
void GameController_sur::show(const engine::Ref<engine::GameObject>& obj, const char* field, bool on) {
    if (obj) obj->setActive(on);
    else engine::Log::error(displayName() + ": " + field + " is not set");
}

void GameController_sur::resetTrees() {
    if (player_tree_Chop_script) player_tree_Chop_script->ResetTrees();
    else engine::Log::error(displayName() + ": player_tree_Chop_script is not set");
}

// Looks the Timer up on each call. An unset Timeee and an object without the component end in the
// same log message.
void GameController_sur::setTimerEnabled(bool on) {
    if (Timer* timer = Timeee ? Timeee->getComponent<Timer>() : nullptr) timer->setEnabled(on);
    else engine::Log::error(displayName() + ": Timeee carries no Timer");
}

// Does nothing, and logs nothing, unless both the stick and its resting place are set.
void GameController_sur::moveJoystickHome() {
    if (JoyStickObj && JoyStickObj_place)
        JoyStickObj->transform()->setPosition(JoyStickObj_place->transform()->position());
}

// Members are bound to string names, so renaming one in C++ does not rename it for whatever refers
// to it by string.
REGISTER_CLASS(GameController_sur, engine::Component) {
    field("MainCanves", &GameController_sur::MainCanves);
    field("SwimmerCanvas", &GameController_sur::SwimmerCanvas);
    field("GeneralCanves", &GameController_sur::GeneralCanves);
    field("PauseDialogue", &GameController_sur::PauseDialogue);
    field("ObjectiveDialouge", &GameController_sur::ObjectiveDialouge);
    field("ObjectiveDialouge_Text", &GameController_sur::ObjectiveDialouge_Text);
    field("ObjectiveDialouge_No", &GameController_sur::ObjectiveDialouge_No);
    field("ObjectiveStrip", &GameController_sur::ObjectiveStrip);
    field("FailDialouge", &GameController_sur::FailDialouge);
    field("Toturial", &GameController_sur::Toturial);
    field("Timeee", &GameController_sur::Timeee);
    field("ClickSound", &GameController_sur::ClickSound);
    field("Fade_Obj", &GameController_sur::Fade_Obj);
    field("Player_Health_Slider", &GameController_sur::Player_Health_Slider);
    field("Player_", &GameController_sur::Player_);
    field("RafterPlayer_", &GameController_sur::RafterPlayer_);
    field("cut_Btn", &GameController_sur::cut_Btn);
    field("GliderBtn", &GameController_sur::GliderBtn);
    field("SkipBtn", &GameController_sur::SkipBtn);
    field("YesSir_Sound", &GameController_sur::YesSir_Sound);
    field("PlayerDie_Sound", &GameController_sur::PlayerDie_Sound);
    field("MiniMap_", &GameController_sur::MiniMap_);
    field("map_controller", &GameController_sur::map_controller);
    field("player_tree_Chop_script", &GameController_sur::player_tree_Chop_script);
    field("DuplicatePlayer", &GameController_sur::DuplicatePlayer);
    field("AnimationCam", &GameController_sur::AnimationCam);
    field("JoyStickObj", &GameController_sur::JoyStickObj);
    field("JoyStickObj_place", &GameController_sur::JoyStickObj_place);
    field("BloodAnim", &GameController_sur::BloodAnim);
    field("Small_Strip_Top", &GameController_sur::Small_Strip_Top);
    field("Waters", &GameController_sur::Waters);
    field("IsRafterLevel", &GameController_sur::IsRafterLevel);
    field("DieBody", &GameController_sur::DieBody);
    // These four are read-only because start() fills them in itself.
    readOnly("fade_Anim", [](const GameController_sur& c) { return c.fade_Anim; });
    readOnly("Player_Anim", [](const GameController_sur& c) { return c.Player_Anim; });
    readOnly("levels_Manager", [](const GameController_sur& c) { return c.levels_Manager; });
    readOnly("Self_Audio_Source", [](const GameController_sur& c) { return c.Self_Audio_Source; });

    // Methods that can be called by name. Private helpers such as click, show and resetTrees are
    // left out.
    op("Objective_Levels_Text", &GameController_sur::Objective_Levels_Text);
    op("TutorialCancel_Button_Click", &GameController_sur::TutorialCancel_Button_Click);
    op("ObjectiveDialogueOk_Button_Click", &GameController_sur::ObjectiveDialogueOk_Button_Click);
    op("PauseBtn", &GameController_sur::PauseBtn);
    op("ResumeBtn", &GameController_sur::ResumeBtn);
    op("HomeBtn", &GameController_sur::HomeBtn);
    op("RestartBtn", &GameController_sur::RestartBtn);
    op("ObjectiveStrip_Message", &GameController_sur::ObjectiveStrip_Message);
    op("Update_Top_Text_Strip", &GameController_sur::Update_Top_Text_Strip);
    op("fade", &GameController_sur::fade);
    op("fadeAnims", &GameController_sur::fadeAnims);
    op("fadeBlood", &GameController_sur::fadeBlood);
    op("HideAllControls", &GameController_sur::HideAllControls);
    op("HidingPlayer", &GameController_sur::HidingPlayer);
    op("HideGeneral_Controls", &GameController_sur::HideGeneral_Controls);
    op("HideExtraItems", &GameController_sur::HideExtraItems);
    op("DrillSerGeant_Cam_Hide", &GameController_sur::DrillSerGeant_Cam_Hide);
    op("PlayYes_SirSound", &GameController_sur::PlayYes_SirSound);
    op("NextObjective_Message_Display", &GameController_sur::NextObjective_Message_Display);
    op("Player_Health_by_WildAnimals", &GameController_sur::Player_Health_by_WildAnimals);
    op("Death_Player_BY_Sharks", &GameController_sur::Death_Player_BY_Sharks);
    op("LevelCompleted", &GameController_sur::LevelCompleted);
    op("LevelFailed", &GameController_sur::LevelFailed);
}
