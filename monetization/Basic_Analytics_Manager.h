// Gathers the selected character, the selected level and the scene's name into its fields
// when created, for the analytics of the scene; offers a scene-change button.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

class Basic_Analytics_Manager : public engine::Component {
public:
    std::string Pref_Name_selected_charatcer;
    std::string Pref_selected_Level_no;
    std::string selected_charatcer_name;
    int32_t selected_Level_no = 0;
    std::string cuurent_Scene_name;

    void awake() override;

    void nextScene(std::string name);
};
