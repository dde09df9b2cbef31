// The survival scene's level manager: switches on the selected mission's content, keeps the
// mission's progress counters, shows the target HUD, switches on the animals and building
// sites objective steps ask for, spends wood and stone on shelters and broadcasts progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class GameController_sur;
class Huts;
class Levels_Objectives;

class SurvivalLevelsManager : public engine::Component {
public:
    using ObjectiveType_dele = engine::Event<std::string, int32_t>::Function;
    // (ObjectiveName, counter) after every change of progress; the started steps listen.
    static engine::Event<std::string, int32_t> ObjectiveType_Name_Event;
    // The kinds of building site Shelter_Management is told about.
    static constexpr const char* hutSite = "hut";
    static constexpr const char* stoveSite = "stov";

    int32_t Total_Woods = 0;
    int32_t Total_Stones = 0;
    int32_t Total_Huts = 0;
    int32_t Total_stoves = 0;
    int32_t total_Deer_Hunt = 0;
    int32_t total_Sheep_Hunt = 0;
    int32_t total_Bear_Fight = 0;
    int32_t total_Lion_Fight = 0;
    int32_t total_Wolf_Fight = 0;
    int32_t total_Glider = 0;

    // The last started step with a woods target: wood and stone count against its targets.
    engine::Ref<Levels_Objectives> levels_objectives_obj;
    std::vector<engine::Ref<engine::GameObject>> AllLevels;

    engine::Ref<engine::Text> Target_Woods_t, Total_Woods_t;
    engine::Ref<engine::Text> Target_Stones_t, Total_Stones_t;
    engine::Ref<engine::Text> Target_DeerHunt_t, Total_DeerHunt_t;
    engine::Ref<engine::Text> Target_SheepHunt_t, Total_SheepHunt_t;
    engine::Ref<engine::Text> Target_Bear_t, Total_Bear_t;
    engine::Ref<engine::Text> Target_Lion_t, Total_Lion_t;
    engine::Ref<engine::Text> Target_wolf_t, Total_wolf_t;

    engine::Ref<engine::GameObject> WoodsIocn, StonesIocn, DeerIocn, LionIocn, BearIocn, SheepIocn, wolfIocn;
    std::vector<engine::Ref<engine::GameObject>> icon_Pos;
    engine::Ref<engine::GameObject> objectives_Parent;
    engine::Ref<engine::GameObject> Indicator_Stones;
    engine::Ref<engine::GameObject> Woods_Require, Stones_Require;
    engine::Ref<engine::GameObject> Player_Axe, QuestBg;
    engine::Ref<engine::GameObject> hut1, hut2, hut3, stove1, stove2;
    engine::Ref<engine::GameObject> Deer1, Deer2, Sheep1, bear1, bear2, lion1, lion2, Wolf1, Wolf2;
    engine::Ref<engine::GameObject> Sharks, GeneralBorders;
    engine::Ref<engine::GameObject> Dangeon;
    engine::Ref<GameController_sur> game_Controller;

    void start() override;

    void ActivateLevels();
    void Level_wise_Targets(engine::Ref<Levels_Objectives> levels_Objects);
    void Enable_Disable_Stones_Indicator(bool val);

    void Update_Woods_Status();
    void Update_Stones_Status();
    void Update_DeerHunting_Status();
    void Update_SheepHunting_Status();
    void Update_Lion_Status();
    void Update_Bear_Status();
    void Update_Wolf_Status();
    void UpdateGliderStatus();
    void Shelter_Management(engine::Ref<Huts> huts_, std::string name_);

    void Huts_Enabling(int32_t no);
    void stoves_Enabling(int32_t no);
    void Deer_Enabling(int32_t no);
    void Sheep_Enabling(int32_t no);
    void Bear_Enabling(int32_t no);
    void Lion_Enabling(int32_t no);
    void Wolf_Enabling(int32_t no);

    // The HUD icon of a kind (Levels_Objectives::Positions); null for none or any other value.
    [[nodiscard]] engine::GameObject* iconOf(int32_t position) const;

private:
    void show(const engine::Ref<engine::GameObject>& obj, bool on);
    void showHunt(const engine::Ref<engine::GameObject>& icon, const engine::Ref<engine::Text>& target,
                  const engine::Ref<engine::Text>& total, int32_t targetValue, int32_t totalValue, bool withAxe);
    void countKill(int32_t& counter, const char* name);
};
