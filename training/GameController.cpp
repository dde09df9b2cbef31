/*
 * Runs the flow of a training level: it picks the opening dialog, moves from there into play,
 * handles pausing, and ends the level with a stored result. Button handlers and game events switch
 * scene objects on and off, and the slower steps run as sequences that wait before they act.
 * Completion, failure, death and skipping all end in endLevel, which saves the result and loads
 * the level-end scene. The time scale is shared engine state, so handlers that leave a pause set
 * it back to 1.
 */
#include "training/GameController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"
#include "monetization/AdNetwork.h"
#include "survival/Timer.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kCompleted = "Mission Completed!!!";
constexpr const char* kDriveBus = "-> Drive Bus To Station!!!";
}  // namespace

// Clears what an earlier run may have left behind (time scale, timeUp) before choosing the first
// dialog. Outside training mode the objective shows at once and Toturial is left as the scene has
// it. In training mode a stored tutorial value of 1 skips to the objective; any other value shows
// the tutorial and stores 1, so the next start skips it.
void GameController::start() {
    engine::Time::setTimeScale(1);
    PlayerPrefs::setInt(catalogue::keys::timeUp, 0);
    PlayerPrefs::save();
    if (PlayerPrefs::getString(catalogue::keys::Mode) != catalogue::values::TrainingMode) {
        show(ObjectiveDialouge, "ObjectiveDialouge", true);
    } else if (PlayerPrefs::getInt(catalogue::keys::tutorial) == 1) {
        show(Toturial, "Toturial", false);
        show(ObjectiveDialouge, "ObjectiveDialouge", true);
    } else {
        // The key is shared with the survival scene: whichever mode is played first shows it.
        show(Toturial, "Toturial", true);
        show(ObjectiveDialouge, "ObjectiveDialouge", false);
        PlayerPrefs::setInt(catalogue::keys::tutorial, 1);
        PlayerPrefs::save();
    }
    // Looked up once here, so fade() plays nothing if it is called before start() or if Fade_Obj
    // has no ClipPlayer.
    fade_Anim = Fade_Obj ? Fade_Obj->getComponent<engine::ClipPlayer>() : nullptr;
}

void GameController::TutorialCancel_Button_Click() {
    click();
    show(ObjectiveDialouge, "ObjectiveDialouge", true);
    show(Toturial, "Toturial", false);
}

// Play begins here: the player, its camera and the canvas are switched on before the dialog goes
// away and the fade runs.
void GameController::ObjectiveDialogueOk_Button_Click() {
    click();
    show(Player_, "Player_", true);
    show(Player_Cam, "Player_Cam", true);
    show(GeneralCAnvas, "GeneralCAnvas", true);
    show(ObjectiveDialouge, "ObjectiveDialouge", false);
    fade();
}

void GameController::fade() {
    show(Fade_Obj, "Fade_Obj", true);
    if (fade_Anim) fade_Anim->play();
}

// The zero time scale lasts until ResumeBtn, HomeBtn, RestartBtn or the next start() sets it to 1.
// The timer is switched off separately, and ResumeBtn has to switch it on again.
void GameController::PauseBtn() {
    engine::Time::setTimeScale(0);
    show(PauseDialogue, "PauseDialogue", true);
    show(Left, "Left", false);
    show(Right, "Right", false);
    show(Race, "Race", false);
    show(Brack, "Brack", false);
    setTimerEnabled(false);
    AdNetwork::Game_Over_Pause_Ads_opt_3();
}

// The four control buttons stay hidden: resuming does not bring them back.
void GameController::ResumeBtn() {
    engine::Time::setTimeScale(1);
    show(PauseDialogue, "PauseDialogue", false);
    setTimerEnabled(true);
}

void GameController::HomeBtn() {
    click();
    engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene(catalogue::scenes::Home);
}

void GameController::RestartBtn() {
    click();
    engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene(catalogue::scenes::GamePlay_Train);
}

void GameController::SkipBtn() {
    endLevel(catalogue::values::complete);
}

// Reuses the objective dialog for the next instruction. The text is found by position, as child 1
// of the dialog's child 0, so reordering the dialog's children breaks the lookup and logs an
// error. The dialog's own child 1 is hidden and stays hidden when the dialog closes.
void GameController::NextObjective_Message_Display() {
    show(ObjectiveDialouge, "ObjectiveDialouge", true);
    if (ObjectiveDialouge) {
        engine::Transform* dialog = ObjectiveDialouge->transform();
        if (engine::Transform* second = dialog->child(1)) second->gameObject()->setActive(false);
        engine::Transform* first = dialog->child(0);
        engine::Transform* label = first ? first->child(1) : nullptr;
        if (engine::Text* t = label ? label->gameObject()->getComponent<engine::Text>() : nullptr) t->text = kDriveBus;
        else engine::Log::error(displayName() + ": ObjectiveDialouge has no text at child 1 of its child 0");
    }
    startSequence(Delay_for_Message());
}

engine::Sequence GameController::Delay_for_Message() {
    co_await engine::wait(3);
    show(ObjectiveDialouge, "ObjectiveDialouge", false);
}

void GameController::LevelCompleted() {
    show(GeneralCAnvas, "GeneralCAnvas", false);
    // Success uses the same panel as failure; only the message set next tells them apart.
    show(FailDialouge, "FailDialouge", true);
    setMessage(kCompleted);
    startSequence(LevelCompleteDelay());
}

engine::Sequence GameController::LevelCompleteDelay() {
    co_await engine::wait(4);
    endLevel(catalogue::values::complete);
}

// Sets no message, so the panel shows whatever text it already holds.
void GameController::LevelFailed() {
    show(GeneralCAnvas, "GeneralCAnvas", false);
    show(FailDialouge, "FailDialouge", true);
    startSequence(Delay());
}

engine::Sequence GameController::Delay() {
    co_await engine::wait(2);
    endLevel(catalogue::values::GameOver);
}

void GameController::PlayerDie(std::string msg, float time_) {
    show(GeneralCAnvas, "GeneralCAnvas", false);
    startSequence(Plaer_Die_Delay(std::move(msg), time_));
}

// Takes msg by value because the sequence outlives the PlayerDie call; a reference could dangle
// after the first wait. Delay() adds its own wait of 2, so a time_ of 3 reaches the level-end
// scene after 5 in all.
engine::Sequence GameController::Plaer_Die_Delay(std::string msg, float time_) {
    co_await engine::wait(time_);
    show(FailDialouge, "FailDialouge", true);
    setMessage(msg);
    startSequence(Delay());
}

// The level-end screen reads how the mission went from the preference store.
void GameController::endLevel(const char* result) {
    // Stored and saved before the load, so the result is in place when the next scene starts.
    PlayerPrefs::setString(catalogue::keys::LevelEnd, result);
    PlayerPrefs::save();
    engine::SceneManager::loadScene(catalogue::scenes::LevelEnd);
}

void GameController::click() {
    if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(ClickSound);
    else engine::Log::error(displayName() + ": no AudioSource on the controller's object to play the click");
}

// An unset reference is logged under the given field name and skipped, so the caller's remaining
// steps still run.
void GameController::show(const engine::Ref<engine::GameObject>& obj, const char* field, bool on) {
    if (obj) obj->setActive(on);
    else engine::Log::error(displayName() + ": " + field + " is not set");
}

void GameController::setTimerEnabled(bool on) {
    if (Timer* timer = Timeee ? Timeee->getComponent<Timer>() : nullptr) timer->setEnabled(on);
    else engine::Log::error(displayName() + ": Timeee carries no Timer");
}

void GameController::setMessage(const std::string& msg) {
    if (engine::Text* t = FailDialouge ? FailDialouge->getComponentInChildren<engine::Text>() : nullptr) t->text = msg;
    else engine::Log::error(displayName() + ": FailDialouge has no text for the message");
}

// The strings repeat the member spellings, odd ones included. Renaming a member alone does not
// change the name it is registered under.
REGISTER_CLASS(GameController, engine::Component) {
    field("PauseDialogue", &GameController::PauseDialogue);
    field("ObjectiveDialouge", &GameController::ObjectiveDialouge);
    field("FailDialouge", &GameController::FailDialouge);
    field("Toturial", &GameController::Toturial);
    field("Left", &GameController::Left);
    field("Right", &GameController::Right);
    field("Race", &GameController::Race);
    field("Brack", &GameController::Brack);
    field("Timeee", &GameController::Timeee);
    field("GeneralCAnvas", &GameController::GeneralCAnvas);
    field("ClickSound", &GameController::ClickSound);
    field("Player_", &GameController::Player_);
    field("Player_Cam", &GameController::Player_Cam);
    field("Fade_Obj", &GameController::Fade_Obj);
    // Read-only because start() derives it from Fade_Obj.
    readOnly("fade_Anim", [](const GameController& c) { return c.fade_Anim; });

    op("TutorialCancel_Button_Click", &GameController::TutorialCancel_Button_Click);
    op("ObjectiveDialogueOk_Button_Click", &GameController::ObjectiveDialogueOk_Button_Click);
    op("fade", &GameController::fade);
    op("PauseBtn", &GameController::PauseBtn);
    op("ResumeBtn", &GameController::ResumeBtn);
    op("HomeBtn", &GameController::HomeBtn);
    op("RestartBtn", &GameController::RestartBtn);
    op("SkipBtn", &GameController::SkipBtn);
    op("NextObjective_Message_Display", &GameController::NextObjective_Message_Display);
    op("LevelCompleted", &GameController::LevelCompleted);
    op("LevelFailed", &GameController::LevelFailed);
    op("PlayerDie", &GameController::PlayerDie);
}
