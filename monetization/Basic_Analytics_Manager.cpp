/*
 * Takes a single snapshot when the component awakes: two stored preferences and the name of the
 * current scene. The preference keys are themselves fields, so they must be set before awake()
 * runs; later changes to the preferences do not reach the fields.
 */
#include "monetization/Basic_Analytics_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

using engine::PlayerPrefs;

void Basic_Analytics_Manager::awake() {
    // An empty key skips the read and leaves the field's value as it was. The character is stored
    // as a number, so 3 becomes the text "3".
    if (!Pref_Name_selected_charatcer.empty())
        selected_charatcer_name = std::to_string(PlayerPrefs::getInt(Pref_Name_selected_charatcer));
    engine::trace("selected_charatcer_name" + selected_charatcer_name);
    if (!Pref_selected_Level_no.empty()) selected_Level_no = PlayerPrefs::getInt(Pref_selected_Level_no);
    cuurent_Scene_name = engine::Runtime::current().scene().name();
}

void Basic_Analytics_Manager::nextScene(std::string name) { engine::SceneManager::loadScene(name); }

REGISTER_CLASS(Basic_Analytics_Manager, engine::Component) {
    field("Pref_Name_selected_charatcer", &Basic_Analytics_Manager::Pref_Name_selected_charatcer);
    field("Pref_selected_Level_no", &Basic_Analytics_Manager::Pref_selected_Level_no);
    field("selected_charatcer_name", &Basic_Analytics_Manager::selected_charatcer_name);
    field("selected_Level_no", &Basic_Analytics_Manager::selected_Level_no);
    field("cuurent_Scene_name", &Basic_Analytics_Manager::cuurent_Scene_name);
    op("nextScene", &Basic_Analytics_Manager::nextScene);
}
