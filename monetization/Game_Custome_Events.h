// Sends six custom analytics events when its scene starts, each with the platform and one
// value read from the preference store under the keys the scene names.
#pragma once

#include <string>

#include "engine/scene/Component.h"

class Game_Custome_Events : public engine::Component {
public:
    std::string Pref_Name_Level_Number_;
    std::string Pref_Name_Total_Currency_;
    std::string Pref_Name_Currency_Gain_By_Play_;
    std::string Pref_Name_Score_Point_;
    std::string Pref_Character_Name_;
    std::string Pref_Weapon_Name_;

    void start() override;
};
