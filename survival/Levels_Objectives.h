// One objective step of a survival mission: its targets, HUD icons and messages. A started
// step re-checks its targets on every progress broadcast and then hands over to the next
// step or completes the mission.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameController_sur;
class SurvivalLevelsManager;

class Levels_Objectives : public engine::Component {
public:
    enum class Positions : int32_t { none = 0, woods = 1, stones = 2, deer = 3, lion = 4, bear = 5, sheep = 6, wolf = 7 };

    bool IsWoods_Target = false;
    bool IsStones_Target = false;
    bool IsHut_Target = false;
    bool IsStove_Target = false;
    bool IsDeerHunt_Target = false;
    bool IsFight_Bear_Target = false;
    bool IsFight_Lion_Target = false;
    bool IsSheepHunt_Target = false;
    bool IsFight_Wolf_Target = false;
    bool IsGlider_Target = false;

    int32_t Target_Woods = -1;
    int32_t Target_Stones = -1;
    int32_t Target_Huts = -1;
    int32_t Target_Stoves = -1;
    int32_t Target_Deer = -1;
    int32_t Target_Bear = -1;
    int32_t Target_Lion = -1;
    int32_t Target_Sheep = -1;
    int32_t Target_wolf = -1;

    Positions Icon_Position_1 = Positions::none;
    Positions Icon_Position_2 = Positions::none;
    Positions Icon_Position_3 = Positions::none;
    Positions Icon_Position_4 = Positions::none;

    bool IsAddFade = false;
    engine::Ref<engine::GameObject> isNextObjective;  // absent: this step completes the mission
    std::string msg;
    std::string Top_StripMsg;
    engine::Ref<GameController_sur> game_Controller;

    // Found on the first frame.
    engine::Ref<SurvivalLevelsManager> levels_manager;
    engine::Ref<Levels_Objectives> level_Objective_Script;

    void start() override;
    void onDisable() override;

    void My_Targets();
    void Other_Target_Initializations();
    void Update_ObjectiveInfo(std::string name, int32_t counter);

    // Every target this step has is met by the manager's counters.
    [[nodiscard]] bool targetsMet() const;

private:
    bool subscribed_ = false;
};

template <>
struct engine::EnumNames<Levels_Objectives::Positions> {
    static std::vector<std::string> names() { return {"none", "woods", "stones", "deer", "lion", "bear", "sheep", "wolf"}; }
};
