/*
 * Reports saved progress to analytics: on start, six preference values are read and sent out one
 * event at a time. The preference keys come from the component's string fields, while the event
 * and parameter names are fixed here. Nothing is remembered between runs of start, so each one
 * sends the full set again.
 */
#include "monetization/Game_Custome_Events.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

using engine::Analytics;
using engine::PlayerPrefs;

namespace {
// The platform as the analytics service names it.
std::string platformId() {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case engine::RuntimePlatform::Desktop: return "LinuxPlayer";
    }
    // Reached for a platform value the switch does not name, so the parameter is filled in that
    // case too.
    return "Unknown";
}

// The int, float and string reads in start all convert to Analytics::Value at this parameter, so
// one helper serves the six events.
void send(const char* event, const char* key, Analytics::Value value) {
    Analytics::customEvent(event, {{"App PlatForm", platformId()}, {key, std::move(value)}});
}
}  // namespace

void Game_Custome_Events::start() {
    send("Level Number Of Gameplay", "Level Number", PlayerPrefs::getInt(Pref_Name_Level_Number_));
    send("Total Currency In Hand", "Total Currency", PlayerPrefs::getFloat(Pref_Name_Total_Currency_));
    // Shares the parameter name "Total Currency" with the event above, so only the event name
    // tells the two amounts apart.
    send("Currency Gained By Playing Game", "Total Currency", PlayerPrefs::getFloat(Pref_Name_Currency_Gain_By_Play_));
    send("Score-Points In Game", "Score-Points", PlayerPrefs::getFloat(Pref_Name_Score_Point_));
    send("Character/Car Name", "Character-Car Name", PlayerPrefs::getString(Pref_Character_Name_));
    send("Weapon Name/ID In Game", "Weapon Name-ID", PlayerPrefs::getString(Pref_Weapon_Name_));
}

REGISTER_CLASS(Game_Custome_Events, engine::Component) {
    field("Pref_Name_Level_Number_", &Game_Custome_Events::Pref_Name_Level_Number_);
    field("Pref_Name_Total_Currency_", &Game_Custome_Events::Pref_Name_Total_Currency_);
    field("Pref_Name_Currency_Gain_By_Play_", &Game_Custome_Events::Pref_Name_Currency_Gain_By_Play_);
    field("Pref_Name_Score_Point_", &Game_Custome_Events::Pref_Name_Score_Point_);
    field("Pref_Character_Name_", &Game_Custome_Events::Pref_Character_Name_);
    field("Pref_Weapon_Name_", &Game_Custome_Events::Pref_Weapon_Name_);
}
