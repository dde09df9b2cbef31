/*
 * Keeps the progress counters of a survival mission and the scene objects that go with them. A
 * step registers its targets through Level_wise_Targets() and asks for the huts, stoves and
 * animals it needs; pick-ups, kills, the glider and building are then reported through the update
 * methods and Shelter_Management(). A counter is brought up to date before
 * ObjectiveType_Name_Event is raised, because the listening step reads the counters back from
 * here. The steps judge whether the targets are met; this class does not end a mission itself.
 */
#include "survival/SurvivalLevelsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "frontend/Catalogue.h"
#include "survival/GameController_sur.h"
#include "survival/Huts.h"
#include "survival/Levels_Objectives.h"

using engine::PlayerPrefs;

// One event for the whole program, not one per manager, so a listener has to remove itself when it
// is done.
engine::Event<std::string, int32_t> SurvivalLevelsManager::ObjectiveType_Name_Event;

namespace {
// The names progress is broadcast under.
constexpr const char* kWoods = "woods";
constexpr const char* kStones = "stones";
constexpr const char* kDeerHunt = "deerHunt";
constexpr const char* kSheepHunt = "sheepHunt";
constexpr const char* kLion = "lion";
constexpr const char* kBear = "bear";
constexpr const char* kWolf = "wolf";
constexpr const char* kGlider = "Glider";
constexpr const char* kShelter = "shelter";
constexpr const char* kStove = "stove";

constexpr float kNoticeSeconds = 1.5f;

// An unset text is skipped without a log entry, unlike an unset object in show().
void setNumber(const engine::Ref<engine::Text>& text, int32_t value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

void SurvivalLevelsManager::start() {
    int mission = PlayerPrefs::getInt(catalogue::keys::Level_survival);
    // In other missions the object keeps the state the scene gave it.
    if (mission == 1 || mission == 2) show(Dangeon, true);
}

void SurvivalLevelsManager::ActivateLevels() {
    int mission = PlayerPrefs::getInt(catalogue::keys::Level_survival);
    // Missions count from 1 and the list from 0, so mission 6 shows AllLevels[5]. A number below 1
    // or beyond the list is only traced.
    if (mission >= 1 && mission <= static_cast<int>(AllLevels.size())) show(AllLevels[static_cast<size_t>(mission - 1)], true);
    else engine::trace("no mission content for mission " + std::to_string(mission));
    if (!game_Controller) engine::Log::error(displayName() + ": game_Controller is not set");
    // IsRafterLevel has to be set before this call to have an effect. A missing controller is
    // treated like an ordinary mission, so the sharks and borders still appear.
    if (!game_Controller || !game_Controller->IsRafterLevel) {
        show(Sharks, true);
        show(GeneralBorders, true);
    }
}

// Puts the step's targets on the HUD next to the current totals rather than zeros, so a step that
// follows another starts with what is already gathered. Each kind is handled on its own, and a
// step may combine several.
void SurvivalLevelsManager::Level_wise_Targets(engine::Ref<Levels_Objectives> levels_Objects) {
    Levels_Objectives* step = levels_Objects.get();
    if (!step) return;
    if (step->IsWoods_Target)
        showHunt(WoodsIocn, Target_Woods_t, Total_Woods_t, step->Target_Woods, Total_Woods, true);
    if (step->IsStones_Target)
        showHunt(StonesIocn, Target_Stones_t, Total_Stones_t, step->Target_Stones, Total_Stones, false);
    if (step->IsDeerHunt_Target)
        showHunt(DeerIocn, Target_DeerHunt_t, Total_DeerHunt_t, step->Target_Deer, total_Deer_Hunt, true);
    if (step->IsFight_Lion_Target)
        showHunt(LionIocn, Target_Lion_t, Total_Lion_t, step->Target_Lion, total_Lion_Fight, true);
    if (step->IsFight_Bear_Target)
        showHunt(BearIocn, Target_Bear_t, Total_Bear_t, step->Target_Bear, total_Bear_Fight, true);
    if (step->IsSheepHunt_Target)
        showHunt(SheepIocn, Target_SheepHunt_t, Total_SheepHunt_t, step->Target_Sheep, total_Sheep_Hunt, false);
    if (step->IsFight_Wolf_Target)
        showHunt(wolfIocn, Target_wolf_t, Total_wolf_t, step->Target_wolf, total_Wolf_Fight, true);
    // Comes after the icons above and hides their common parent, so a glider step shows no
    // counters.
    if (step->IsGlider_Target) {
        show(objectives_Parent, false);
        if (game_Controller) game_Controller->HideExtraItems();
    }
    // This is the step whose limits the wood and stone pick-ups use. A later step without a woods
    // target leaves the earlier one in place, and pick-ups go on counting against its limits.
    if (step->IsWoods_Target) levels_objectives_obj = step;
}

void SurvivalLevelsManager::Enable_Disable_Stones_Indicator(bool val) { show(Indicator_Stones, val); }

// Wood and stone have nothing to count against until a step with a woods target has
// started, so they count nothing and broadcast nothing before then.
void SurvivalLevelsManager::Update_Woods_Status() {
    Levels_Objectives* current = levels_objectives_obj.get();
    if (!current) return;
    // The stock stops at the target: with a target of 5, a sixth wood leaves it at 5 but is still
    // broadcast. Once building has spent one, the next pick-up counts again.
    if (Total_Woods < current->Target_Woods) Total_Woods++;
    ObjectiveType_Name_Event.raise(kWoods, Total_Woods);
}

void SurvivalLevelsManager::Update_Stones_Status() {
    Levels_Objectives* current = levels_objectives_obj.get();
    if (!current) return;
    // If the current step leaves Target_Stones at -1, no stone is counted, since 0 is not below
    // -1.
    if (Total_Stones < current->Target_Stones) Total_Stones++;
    ObjectiveType_Name_Event.raise(kStones, Total_Stones);
    // The limit above makes the test for equality enough. The pointer taken at the top is used, so
    // the comparison still concerns the same step even if the broadcast has led to a handover.
    if (Total_Stones == current->Target_Stones) show(Indicator_Stones, false);
}

void SurvivalLevelsManager::Update_DeerHunting_Status() { countKill(total_Deer_Hunt, kDeerHunt); }
void SurvivalLevelsManager::Update_SheepHunting_Status() { countKill(total_Sheep_Hunt, kSheepHunt); }
void SurvivalLevelsManager::Update_Lion_Status() { countKill(total_Lion_Fight, kLion); }
void SurvivalLevelsManager::Update_Bear_Status() { countKill(total_Bear_Fight, kBear); }
void SurvivalLevelsManager::Update_Wolf_Status() { countKill(total_Wolf_Fight, kWolf); }

void SurvivalLevelsManager::UpdateGliderStatus() {
    // Set rather than increased, so reaching the glider again leaves it at 1, though the broadcast
    // is repeated.
    total_Glider = 1;
    ObjectiveType_Name_Event.raise(kGlider, total_Glider);
}

// Building costs one wood and one stone, and takes both or neither. On success the site is changed
// and counted; otherwise the player sees for a moment what is lacking.
void SurvivalLevelsManager::Shelter_Management(engine::Ref<Huts> huts_, std::string name_) {
    if (Total_Woods <= 0 || Total_Stones <= 0) {
        // Each notice depends on its own stock: with 2 woods and no stones only the stone notice
        // appears, and nothing is spent.
        if (Total_Stones <= 0) show(Stones_Require, true);
        if (Total_Woods <= 0) show(Woods_Require, true);
        // The delayed call works on these copies and hides both notices, whichever was shown, so
        // it does not need the manager to be there when it runs.
        engine::Ref<engine::GameObject> woods = Woods_Require, stones = Stones_Require;
        invoke(
            [woods, stones] {
                if (woods) woods->setActive(false);
                if (stones) stones->setActive(false);
            },
            kNoticeSeconds);
        return;
    }
    // Both stocks are at least 1 here, so neither can fall below zero. They are reduced before the
    // broadcast, so the step judges its wood and stone targets by what is left.
    Total_Woods--;
    Total_Stones--;
    setNumber(Total_Woods_t, Total_Woods);
    setNumber(Total_Stones_t, Total_Stones);
    // Done before the broadcast, so the structure already stands if this report finishes the step
    // or the mission.
    if (huts_) huts_->BuildShelter();
    // The name must match one of the two site kinds exactly. With another name the materials are
    // spent and the site is built, but nothing is counted or broadcast.
    if (name_ == hutSite) {
        Total_Huts++;
        ObjectiveType_Name_Event.raise(kShelter, Total_Huts);
    } else if (name_ == stoveSite) {
        Total_stoves++;
        ObjectiveType_Name_Event.raise(kStove, Total_stoves);
    }
}

// The count is cumulative: 2 shows the first two huts and 3 all three. A count outside 1 to 3
// shows none, not the nearest possible number.
void SurvivalLevelsManager::Huts_Enabling(int32_t no) {
    if (no < 1 || no > 3) return;
    show(hut1, true);
    if (no >= 2) show(hut2, true);
    if (no >= 3) show(hut3, true);
}

// Same scheme with two sites: 1 shows the first, 2 shows both, and another count neither.
void SurvivalLevelsManager::stoves_Enabling(int32_t no) {
    if (no < 1 || no > 2) return;
    show(stove1, true);
    if (no == 2) show(stove2, true);
}

// A step's deer target has to be 1 or 2 for deer to appear; a target of 3 would switch on none.
void SurvivalLevelsManager::Deer_Enabling(int32_t no) {
    if (no < 1 || no > 2) return;
    show(Deer1, true);
    if (no == 2) show(Deer2, true);
}

// There is a single sheep here, so a count other than 1 leaves it as it was.
void SurvivalLevelsManager::Sheep_Enabling(int32_t no) {
    if (no == 1) show(Sheep1, true);
}

// Predators come in pairs whatever the count asks for.
void SurvivalLevelsManager::Bear_Enabling(int32_t) {
    show(bear1, true);
    show(bear2, true);
}

void SurvivalLevelsManager::Lion_Enabling(int32_t) {
    show(lion1, true);
    show(lion2, true);
}

void SurvivalLevelsManager::Wolf_Enabling(int32_t) {
    show(Wolf1, true);
    show(Wolf2, true);
}

// Turns the number of a Positions value into its icon. The result is null for none, for an unknown
// number and for an icon that is not set; My_Targets() skips all three alike.
engine::GameObject* SurvivalLevelsManager::iconOf(int32_t position) const {
    switch (static_cast<Levels_Objectives::Positions>(position)) {
        case Levels_Objectives::Positions::woods: return WoodsIocn.get();
        case Levels_Objectives::Positions::stones: return StonesIocn.get();
        case Levels_Objectives::Positions::deer: return DeerIocn.get();
        case Levels_Objectives::Positions::lion: return LionIocn.get();
        case Levels_Objectives::Positions::bear: return BearIocn.get();
        case Levels_Objectives::Positions::sheep: return SheepIocn.get();
        case Levels_Objectives::Positions::wolf: return wolfIocn.get();
        default: return nullptr;
    }
}

// Logs an unset reference and carries on, so the caller's remaining objects are still switched.
void SurvivalLevelsManager::show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->setActive(on);
    else engine::Log::error(displayName() + ": a scene object it shows or hides is not set");
}

// Shows one kind of target: its icon, the number asked for and the number reached. Passing false
// for withAxe leaves the axe and the quest background as they are, so a step with both woods and
// stones keeps the axe that woods switched on.
void SurvivalLevelsManager::showHunt(const engine::Ref<engine::GameObject>& icon, const engine::Ref<engine::Text>& target,
                                     const engine::Ref<engine::Text>& total, int32_t targetValue, int32_t totalValue,
                                     bool withAxe) {
    show(icon, true);
    setNumber(target, targetValue);
    setNumber(total, totalValue);
    if (withAxe) {
        show(Player_Axe, true);
        show(QuestBg, true);
    }
}

// The counter comes by reference, so the five kinds of animal share this code. There is no limit
// as for wood and stone: a third kill against a target of 2 gives 3, while the step's text stays
// at 2.
void SurvivalLevelsManager::countKill(int32_t& counter, const char* name) {
    counter++;
    ObjectiveType_Name_Event.raise(name, counter);
}

REGISTER_CLASS(SurvivalLevelsManager, engine::Component) {
    // Setting a counter through its field broadcasts nothing, so a step notices the new value only
    // at the next report.
    field("Total_Woods", &SurvivalLevelsManager::Total_Woods);
    field("Total_Stones", &SurvivalLevelsManager::Total_Stones);
    field("Total_Huts", &SurvivalLevelsManager::Total_Huts);
    field("Total_stoves", &SurvivalLevelsManager::Total_stoves);
    field("total_Deer_Hunt", &SurvivalLevelsManager::total_Deer_Hunt);
    field("total_Sheep_Hunt", &SurvivalLevelsManager::total_Sheep_Hunt);
    field("total_Bear_Fight", &SurvivalLevelsManager::total_Bear_Fight);
    field("total_Lion_Fight", &SurvivalLevelsManager::total_Lion_Fight);
    field("total_Wolf_Fight", &SurvivalLevelsManager::total_Wolf_Fight);
    field("total_Glider", &SurvivalLevelsManager::total_Glider);
    field("levels_objectives_obj", &SurvivalLevelsManager::levels_objectives_obj);
    field("AllLevels", &SurvivalLevelsManager::AllLevels);
    field("Target_Woods_t", &SurvivalLevelsManager::Target_Woods_t);
    field("Total_Woods_t", &SurvivalLevelsManager::Total_Woods_t);
    field("Target_Stones_t", &SurvivalLevelsManager::Target_Stones_t);
    field("Total_Stones_t", &SurvivalLevelsManager::Total_Stones_t);
    field("Target_DeerHunt_t", &SurvivalLevelsManager::Target_DeerHunt_t);
    field("Total_DeerHunt_t", &SurvivalLevelsManager::Total_DeerHunt_t);
    field("Target_SheepHunt_t", &SurvivalLevelsManager::Target_SheepHunt_t);
    field("Total_SheepHunt_t", &SurvivalLevelsManager::Total_SheepHunt_t);
    field("Target_Bear_t", &SurvivalLevelsManager::Target_Bear_t);
    field("Total_Bear_t", &SurvivalLevelsManager::Total_Bear_t);
    field("Target_Lion_t", &SurvivalLevelsManager::Target_Lion_t);
    field("Total_Lion_t", &SurvivalLevelsManager::Total_Lion_t);
    field("Target_wolf_t", &SurvivalLevelsManager::Target_wolf_t);
    field("Total_wolf_t", &SurvivalLevelsManager::Total_wolf_t);
    field("WoodsIocn", &SurvivalLevelsManager::WoodsIocn);
    field("StonesIocn", &SurvivalLevelsManager::StonesIocn);
    field("DeerIocn", &SurvivalLevelsManager::DeerIocn);
    field("LionIocn", &SurvivalLevelsManager::LionIocn);
    field("BearIocn", &SurvivalLevelsManager::BearIocn);
    field("SheepIocn", &SurvivalLevelsManager::SheepIocn);
    field("wolfIocn", &SurvivalLevelsManager::wolfIocn);
    field("icon_Pos", &SurvivalLevelsManager::icon_Pos);
    field("objectives_Parent", &SurvivalLevelsManager::objectives_Parent);
    field("Indicator_Stones", &SurvivalLevelsManager::Indicator_Stones);
    field("Woods_Require", &SurvivalLevelsManager::Woods_Require);
    field("Stones_Require", &SurvivalLevelsManager::Stones_Require);
    field("Player_Axe", &SurvivalLevelsManager::Player_Axe);
    field("QuestBg", &SurvivalLevelsManager::QuestBg);
    field("hut1", &SurvivalLevelsManager::hut1);
    field("hut2", &SurvivalLevelsManager::hut2);
    field("hut3", &SurvivalLevelsManager::hut3);
    field("stove1", &SurvivalLevelsManager::stove1);
    field("stove2", &SurvivalLevelsManager::stove2);
    field("Deer1", &SurvivalLevelsManager::Deer1);
    field("Deer2", &SurvivalLevelsManager::Deer2);
    field("Sheep1", &SurvivalLevelsManager::Sheep1);
    field("bear1", &SurvivalLevelsManager::bear1);
    field("bear2", &SurvivalLevelsManager::bear2);
    field("lion1", &SurvivalLevelsManager::lion1);
    field("lion2", &SurvivalLevelsManager::lion2);
    field("Wolf1", &SurvivalLevelsManager::Wolf1);
    field("Wolf2", &SurvivalLevelsManager::Wolf2);
    field("Sharks", &SurvivalLevelsManager::Sharks);
    field("GeneralBorders", &SurvivalLevelsManager::GeneralBorders);
    field("Dangeon", &SurvivalLevelsManager::Dangeon);
    field("game_Controller", &SurvivalLevelsManager::game_Controller);

    op("ActivateLevels", &SurvivalLevelsManager::ActivateLevels);
    op("Level_wise_Targets", &SurvivalLevelsManager::Level_wise_Targets);
    op("Enable_Disable_Stones_Indicator", &SurvivalLevelsManager::Enable_Disable_Stones_Indicator);
    // The wood and stone operations return early until levels_objectives_obj is set; the kill and
    // glider ones count without it.
    op("Update_Woods_Status", &SurvivalLevelsManager::Update_Woods_Status);
    op("Update_Stones_Status", &SurvivalLevelsManager::Update_Stones_Status);
    op("Update_DeerHunting_Status", &SurvivalLevelsManager::Update_DeerHunting_Status);
    op("Update_SheepHunting_Status", &SurvivalLevelsManager::Update_SheepHunting_Status);
    op("Update_Lion_Status", &SurvivalLevelsManager::Update_Lion_Status);
    op("Update_Bear_Status", &SurvivalLevelsManager::Update_Bear_Status);
    op("Update_Wolf_Status", &SurvivalLevelsManager::Update_Wolf_Status);
    op("UpdateGliderStatus", &SurvivalLevelsManager::UpdateGliderStatus);
    op("Shelter_Management", &SurvivalLevelsManager::Shelter_Management);
    op("Huts_Enabling", &SurvivalLevelsManager::Huts_Enabling);
    op("stoves_Enabling", &SurvivalLevelsManager::stoves_Enabling);
    op("Deer_Enabling", &SurvivalLevelsManager::Deer_Enabling);
    op("Sheep_Enabling", &SurvivalLevelsManager::Sheep_Enabling);
    op("Bear_Enabling", &SurvivalLevelsManager::Bear_Enabling);
    op("Lion_Enabling", &SurvivalLevelsManager::Lion_Enabling);
    op("Wolf_Enabling", &SurvivalLevelsManager::Wolf_Enabling);
}
