/*
 * Runs a mission selection screen from two stored numbers, reached through the keys the derived
 * class passes in: the counter of unlocked missions and the chosen mission. The first frame lifts
 * the lock overlays; a press on an open mission stores its number, saves and loads the gameplay
 * scene.
 */
#include "frontend/MissionSelection.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "frontend/MainCameraAudio.h"

using engine::PlayerPrefs;

void MissionSelection::start() {
    engine::Time::setTimeScale(1.0f);
    // Written unsaved: the next save by anyone makes it durable.
    if (PlayerPrefs::getInt(counterKey_) == 0) PlayerPrefs::setInt(counterKey_, 1);
    unlocking_no = PlayerPrefs::getInt(counterKey_);
    // Negatives are raised to 0 before the cast, since -1 would turn into a huge size_t and unlock
    // the whole row. With ten buttons, a counter of 3 unlocks indices 0 to 2 and a counter of 12
    // unlocks all ten.
    const size_t unlocked = std::min(Buttons.size(), static_cast<size_t>(std::max(unlocking_no, 0)));
    for (size_t i = 0; i < unlocked; ++i) {
        engine::GameObject* button = Buttons[i].get();
        // An empty slot or a button without children is passed over.
        if (button && button->transform()->childCount() > 0)
            button->transform()->child(0)->gameObject()->setActive(false);
    }
    afterUnlock();
}

void MissionSelection::myBtnUpFunctions(int32_t btn) {
    // A locked mission ignores the press, without even a click.
    if (PlayerPrefs::getInt(counterKey_) < btn) return;
    click();
    PlayerPrefs::setInt(missionKey_, btn);
    // Saved before the scene changes; this also makes the counter written in start durable.
    PlayerPrefs::save();
    if (loadingImage) loadingImage->setActive(true);
    engine::SceneManager::loadScene(gameplayScene_);
}

void MissionSelection::BackButton_OnClickListener() {
    click();
    if (loadingImage) loadingImage->setActive(true);
    engine::SceneManager::loadScene(catalogue::scenes::Home);
}

void MissionSelection::click() { MainCameraAudio::playOneShot(clickSound); }

REGISTER_CLASS(MissionSelection, engine::Component) {
    field("loadingImage", &MissionSelection::loadingImage);
    field("clickSound", &MissionSelection::clickSound);
    field("Buttons", &MissionSelection::Buttons);
    field("unlocking_no", &MissionSelection::unlocking_no);
    op("myBtnUpFunctions", &MissionSelection::myBtnUpFunctions);
    op("BackButton_OnClickListener", &MissionSelection::BackButton_OnClickListener);
}
