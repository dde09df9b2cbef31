/*
 * Stores the pressed mode under a preference key and then picks the next scene from the stored
 * value. The choice is saved before any scene loads, so it outlives this screen.
 */
#include "frontend/ModeSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"

using engine::PlayerPrefs;

void ModeSelection::awake() { engine::Time::setTimeScale(1.0f); }

void ModeSelection::ModeSelect(std::string mod) {
    // The click comes from an audio source on this object, not the main camera's; without one the
    // press is silent but still works.
    if (auto* source = getComponent<engine::AudioSource>()) source->playOneShot(Click_Sound);
    PlayerPrefs::setString(catalogue::keys::Mode, mod);
    PlayerPrefs::save();
    if (Loading_image) Loading_image->setActive(true);
    // Any other mode is stored but leads nowhere: the overlay stays up.
    const std::string stored = PlayerPrefs::getString(catalogue::keys::Mode);
    if (stored == catalogue::values::TrainingMode)
        engine::SceneManager::loadScene(catalogue::scenes::LevelSelection_Training);
    else if (stored == catalogue::values::Survival)
        engine::SceneManager::loadScene(catalogue::scenes::LevelSelection_Survival);
}

REGISTER_CLASS(ModeSelection, engine::Component) {
    field("Click_Sound", &ModeSelection::Click_Sound);
    field("Loading_image", &ModeSelection::Loading_image);
    op("ModeSelect", &ModeSelection::ModeSelect);
}
