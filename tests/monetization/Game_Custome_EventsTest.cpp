/*
 * Checks what the two analytics components gather from stored preferences. Game_Custome_Events
 * turns six preferences into six events, which Analytics keeps in memory and writes line by line
 * to a file in the data folder; Basic_Analytics_Manager only fills its own fields and the log.
 * Preferences must be set before the scene opens, because the values are read as it starts.
 */
#include "monetization/Game_Custome_Events.h"

#include <nlohmann/json.hpp>

#include "AdFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/FileStore.h"
#include "monetization/Basic_Analytics_Manager.h"
#include "tests/support/TempFolder.h"

namespace {
// Sends the event file to a temporary folder and offers openEvents, which names the preference key
// behind each of the six events.
class Analytics : public AdFixture {
protected:
    TempFolder data{"tendays-analytics"};
    void SetUp() override {
        AdFixture::SetUp();
        engine::Application::setPersistentDataPath(data.path());
    }
    void openEvents() {
        open(R"([{"name": "Events", "components": [{"class": "Game_Custome_Events",
            "Pref_Name_Level_Number_": "Level_survival", "Pref_Name_Total_Currency_": "total_cash",
            "Pref_Name_Currency_Gain_By_Play_": "gain", "Pref_Name_Score_Point_": "score",
            "Pref_Character_Name_": "army", "Pref_Weapon_Name_": "weapon"}]}])");
    }
};
}  // namespace

TEST_F(Analytics, SixEventsCarryThePlatformAndOneStoredValue) {
    // "gain" and "weapon" are left unset on purpose: the third and sixth events must still go out,
    // with 0.0 and an empty string.
    prefs.setInt("Level_survival", 4);
    prefs.setFloat("total_cash", 1200.5f);
    prefs.setFloat("score", 3);
    prefs.setString("army", "army2");
    openEvents();
    const auto& sent = engine::Analytics::sent();
    ASSERT_EQ(sent.size(), 6u);
    // The third event uses the parameter name "Total Currency" like the second, so only the event
    // name tells them apart.
    const std::pair<const char*, const char*> expected[] = {
        {"Level Number Of Gameplay", "Level Number"},         {"Total Currency In Hand", "Total Currency"},
        {"Currency Gained By Playing Game", "Total Currency"}, {"Score-Points In Game", "Score-Points"},
        {"Character/Car Name", "Character-Car Name"},          {"Weapon Name/ID In Game", "Weapon Name-ID"}};
    const nlohmann::json values[] = {4, 1200.5, 0.0, 3.0, "army2", ""};
    for (size_t i = 0; i < 6; ++i) {
        const auto event = nlohmann::json::parse(sent[i]);
        EXPECT_EQ(event["event"], expected[i].first);
        ASSERT_EQ(event["params"].size(), 2u) << sent[i];
        EXPECT_EQ(event["params"]["App PlatForm"], "Android");
        EXPECT_EQ(event["params"][expected[i].second], values[i]) << sent[i];
    }
    // nlohmann::json treats 4 and 4.0 as equal, so the loop above cannot see a change of number
    // type; these two lines can.
    EXPECT_TRUE(nlohmann::json::parse(sent[0])["params"]["Level Number"].is_number_integer());
    EXPECT_TRUE(nlohmann::json::parse(sent[2])["params"]["Total Currency"].is_number_float());
}

TEST_F(Analytics, EveryVisitSendsAgainAndTheFileKeepsEveryLine) {
    openEvents();
    openEvents();
    openEvents();
    // Three visits of six events make 18 lines. The file must match them in order, one newline
    // after each, so a visit that overwrote the file would leave only six.
    std::string file;
    ASSERT_TRUE(engine::FileStore::read(data.path() / engine::Analytics::kFileName, file));
    std::string expected;
    for (const auto& line : engine::Analytics::sent()) expected += line + "\n";
    EXPECT_EQ(engine::Analytics::sent().size(), 18u);
    EXPECT_EQ(file, expected);
}

TEST_F(Analytics, TheBasicManagerGathersWhatIsSelected) {
    // The index is stored as an integer, yet the component's field holds it as the text "2".
    prefs.setInt("army_index", 2);
    prefs.setInt("Level_survival", 7);
    open(R"([{"name": "A", "components": [{"class": "Basic_Analytics_Manager", "Pref_Name_selected_charatcer": "army_index",
               "Pref_selected_Level_no": "Level_survival"}]},
             {"name": "B", "components": [{"class": "Basic_Analytics_Manager", "selected_charatcer_name": "kept"}]}])",
         "Shop");
    auto* a = obj("A")->getComponent<Basic_Analytics_Manager>();
    // B names no preference, so the value from its scene text must survive.
    auto* b = obj("B")->getComponent<Basic_Analytics_Manager>();
    EXPECT_EQ(a->selected_charatcer_name, "2");
    EXPECT_EQ(a->selected_Level_no, 7);
    EXPECT_EQ(a->cuurent_Scene_name, "Shop");
    EXPECT_EQ(b->selected_charatcer_name, "kept");
    EXPECT_EQ(logged("selected_charatcer_namekept"), 1);
}
