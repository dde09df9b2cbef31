/*
 * Steps through a list of character objects by switching them on and off, and carries the player
 * on to the next scene. CurrentcarIndex is the state the browsing and play buttons share:
 * SelectNext and SelectPrev move it, and PlayBtn turns it into the name saved in the preferences.
 * Browsing in either direction also closes the unlock and video dialogs. The mode and back buttons
 * load their scenes without reading the index.
 */
#include "frontend/CarSelectionScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "frontend/MainCameraAudio.h"
#include "survival/LevelCompleteScript.h"

using engine::PlayerPrefs;

namespace {
// Lets the callers pass references that are unset, such as an optional object or an empty list
// slot.
void setShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
}
}  // namespace

void CarSelectionScript::awake() { engine::Time::setTimeScale(1.0f); }

void CarSelectionScript::start() {
    // Only the index is reset; no entry is switched on here, so the scene itself has to start with
    // entry 0 showing.
    CurrentcarIndex = 0;
    // A one-shot flag set outside this class: it is cleared once seen, so a later start does not
    // trace it again.
    if (LevelCompleteScript::temP_bool) {
        engine::trace("cb");
        LevelCompleteScript::temP_bool = false;
    }
    // Each start of this screen overwrites the stored mode, whatever it was before.
    PlayerPrefs::setString(catalogue::keys::ModeValue, catalogue::values::TrainingMode);
    PlayerPrefs::save();
}

// An index outside the list is ignored, which is why SelectNext can ask for entry 0 even when the
// list is empty.
void CarSelectionScript::showEntry(int32_t index, bool on) {
    if (index >= 0 && static_cast<size_t>(index) < CarSelectionCamra.size()) setShown(CarSelectionCamra[index], on);
}

void CarSelectionScript::hideDialogs() {
    setShown(UnlockDialogue, false);
    setShown(WatchVideo_Dialogue, false);
}

// With three entries, index 0 moves to 1 and hides 0; from index 2 the increment gives 3, which is
// past the end, so everything is hidden and entry 0 is shown again. A single entry takes the wrap
// branch on every press and stays visible.
void CarSelectionScript::SelectNext() {
    ++CurrentcarIndex;
    if (static_cast<size_t>(CurrentcarIndex) < CarSelectionCamra.size()) {
        showEntry(CurrentcarIndex, true);
        showEntry(CurrentcarIndex - 1, false);
    } else {
        // Past the last entry the ring starts over, and the skin previews go with it.
        for (auto& entry : CarSelectionCamra) setShown(entry, false);
        // Skin previews are hidden only on this wrap; an ordinary step leaves them as they are.
        for (auto& skin : SnakeSkins) setShown(skin, false);
        CurrentcarIndex = 0;
        showEntry(0, true);
    }
    hideDialogs();
    Click_Sound();
}

// No wrap backwards: at the first entry only the dialogs close.
void CarSelectionScript::SelectPrev() {
    if (CurrentcarIndex > 0) {
        --CurrentcarIndex;
        showEntry(CurrentcarIndex, true);
        // The index has already moved down, so the entry just left is one above it.
        showEntry(CurrentcarIndex + 1, false);
    }
    hideDialogs();
    Click_Sound();
}

// The argument is what the button passes; the choice is the entry on show.
void CarSelectionScript::PlayBtn(std::string) {
    setShown(Characters_, false);
    setShown(Loading_image, true);
    if (auto* source = getComponent<engine::AudioSource>()) source->stop();
    Click_Sound();
    // Stays empty when the index is outside the list or the slot holds no object, and is stored
    // that way.
    std::string chosen;
    if (CurrentcarIndex >= 0 && static_cast<size_t>(CurrentcarIndex) < CarSelectionCamra.size() &&
        CarSelectionCamra[CurrentcarIndex])
        chosen = CarSelectionCamra[CurrentcarIndex]->name;
    PlayerPrefs::setString(catalogue::keys::army, chosen);
    PlayerPrefs::save();
    // The choice is saved before the scene load is started, and the load itself waits in a
    // sequence so that this handler can finish first.
    startSequence(loadModeSelectionNextFrame());
}

engine::Sequence CarSelectionScript::loadModeSelectionNextFrame() {
    co_await engine::wait(0.0f);
    engine::SceneManager::loadScene(catalogue::scenes::ModeSelection);
}

// Shared by the three mode buttons; it stores nothing, so which of them was pressed is not
// recorded.
void CarSelectionScript::goToLevels() {
    engine::SceneManager::loadScene(catalogue::scenes::Levels);
    setShown(Loading_image, true);
}

void CarSelectionScript::Goes_Free_Mode() { goToLevels(); }
void CarSelectionScript::Goes_Career_Mode() { goToLevels(); }
void CarSelectionScript::Goes_Butten() { goToLevels(); }

void CarSelectionScript::Back_Btn() { engine::SceneManager::loadScene(catalogue::scenes::MAinMenu); }

void CarSelectionScript::Click_Sound() { MainCameraAudio::playOneShot(ClickSound); }

// The quoted names are separate from the C++ identifiers, so renaming a member does not change the
// name it is registered under.
REGISTER_CLASS(CarSelectionScript, engine::Component) {
    field("CarSelectionCamra", &CarSelectionScript::CarSelectionCamra);
    field("CurrentcarIndex", &CarSelectionScript::CurrentcarIndex);
    field("SnakeSkins", &CarSelectionScript::SnakeSkins);
    field("UnlockDialogue", &CarSelectionScript::UnlockDialogue);
    field("WatchVideo_Dialogue", &CarSelectionScript::WatchVideo_Dialogue);
    field("Characters_", &CarSelectionScript::Characters_);
    field("Loading_image", &CarSelectionScript::Loading_image);
    field("ClickSound", &CarSelectionScript::ClickSound);
    op("SelectNext", &CarSelectionScript::SelectNext);
    op("SelectPrev", &CarSelectionScript::SelectPrev);
    op("PlayBtn", &CarSelectionScript::PlayBtn);
    op("Goes_Free_Mode", &CarSelectionScript::Goes_Free_Mode);
    op("Goes_Career_Mode", &CarSelectionScript::Goes_Career_Mode);
    op("Goes_Butten", &CarSelectionScript::Goes_Butten);
    op("Back_Btn", &CarSelectionScript::Back_Btn);
    op("Click_Sound", &CarSelectionScript::Click_Sound);
}
