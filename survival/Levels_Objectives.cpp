/*
 * Runs one objective step from its start until its targets are met. start() subscribes to the
 * manager's broadcast, lets My_Targets() fill the HUD and switch on the huts, stoves and animals
 * the step needs, and then sends its messages. From then on each broadcast reaches
 * Update_ObjectiveInfo(), which compares the manager's counters with the targets and either hands
 * over to the next step or completes the mission. The counters belong to the manager and are not
 * reset here, so a later step continues from what earlier ones left.
 */
#include "survival/Levels_Objectives.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "survival/GameController_sur.h"
#include "survival/SurvivalLevelsManager.h"

namespace {
constexpr float kMessageDelay = 3;
constexpr float kFadeDelay = 3;

// A counter text follows its counter while the step still asks for at least that many.
void refresh(const engine::Ref<engine::Text>& text, int32_t target, int32_t counter) {
    // With a target of 3, counters 0 to 3 are written and a fourth leaves the 3 standing. A target
    // left at -1 is below any counter from 0 up, so that text is not touched.
    if (text && target >= counter) text->text = std::to_string(counter);
}
}  // namespace

void Levels_Objectives::start() {
    levels_manager = getComponentInParent<SurvivalLevelsManager>();
    level_Objective_Script = this;
    // Returning here leaves subscribed_ false, so onDisable() has nothing to undo.
    if (!levels_manager) {
        engine::Log::error(displayName() + ": no SurvivalLevelsManager among its parents");
        return;
    }
    SurvivalLevelsManager::ObjectiveType_Name_Event.add(this, &Levels_Objectives::Update_ObjectiveInfo);
    subscribed_ = true;
    My_Targets();
    // Only the messages and the fade are lost without a controller. The step is already subscribed
    // and still follows its targets.
    if (!game_Controller) {
        engine::Log::error(displayName() + ": game_Controller is not set");
        return;
    }
    if (!msg.empty()) game_Controller->ObjectiveStrip_Message(msg, kMessageDelay);
    if (!Top_StripMsg.empty()) game_Controller->Update_Top_Text_Strip(Top_StripMsg);
    if (IsAddFade) game_Controller->fade(kFadeDelay);
}

// The event is static and outlives the step, so a subscription left behind would keep calling a
// step that has already handed over. The flag covers a step that is disabled before it ever
// subscribed.
void Levels_Objectives::onDisable() {
    if (!subscribed_) return;
    SurvivalLevelsManager::ObjectiveType_Name_Event.remove(this, &Levels_Objectives::Update_ObjectiveInfo);
    subscribed_ = false;
}

void Levels_Objectives::My_Targets() {
    SurvivalLevelsManager* manager = levels_manager.get();
    if (!manager) return;
    // The manager shows the icons and numbers of this step's targets first; the loop below then
    // moves the icons to their places.
    manager->Level_wise_Targets(this);
    if (IsStones_Target) manager->Enable_Disable_Stones_Indicator(true);
    Other_Target_Initializations();
    // The index is the place on the HUD and the value is the icon that goes there: Icon_Position_1
    // = deer moves the deer icon to icon_Pos[0]. A value of none leaves the place empty, and an
    // icon named twice ends up in the later place.
    const Positions slots[4] = {Icon_Position_1, Icon_Position_2, Icon_Position_3, Icon_Position_4};
    for (size_t k = 0; k < 4; ++k) {
        engine::GameObject* icon = manager->iconOf(static_cast<int32_t>(slots[k]));
        if (!icon) continue;
        // The icon stays where the scene put it, and the remaining ones are still placed.
        if (k >= manager->icon_Pos.size() || !manager->icon_Pos[k]) {
            engine::Log::error(manager->displayName() + ": icon_Pos[" + std::to_string(k) + "] is not set");
            continue;
        }
        engine::GameObject* slot = manager->icon_Pos[k].get();
        icon->transform()->setPosition(slot->transform()->position());
        // On the HUD the rectangle decides where the icon is drawn, so it follows the slot's too.
        auto* iconRect = icon->getComponent<engine::RectTransform>();
        auto* slotRect = slot->getComponent<engine::RectTransform>();
        if (iconRect && slotRect) {
            iconRect->anchorMin = slotRect->anchorMin;
            iconRect->anchorMax = slotRect->anchorMax;
            iconRect->anchoredPosition = slotRect->anchoredPosition;
        }
    }
}

// The manager decides what a count means. With the count left at -1 no hut, stove, deer or sheep
// appears, but bears, lions and wolves do, because their methods ignore it.
void Levels_Objectives::Other_Target_Initializations() {
    SurvivalLevelsManager* manager = levels_manager.get();
    if (!manager) return;
    if (IsHut_Target) manager->Huts_Enabling(Target_Huts);
    if (IsDeerHunt_Target) manager->Deer_Enabling(Target_Deer);
    if (IsFight_Bear_Target) manager->Bear_Enabling(Target_Bear);
    if (IsFight_Lion_Target) manager->Lion_Enabling(Target_Lion);
    if (IsSheepHunt_Target) manager->Sheep_Enabling(Target_Sheep);
    if (IsStove_Target) manager->stoves_Enabling(Target_Stoves);
    if (IsFight_Wolf_Target) manager->Wolf_Enabling(Target_wolf);
}

// Targets whose flag is off are not looked at, so a step without flags counts as met at the first
// broadcast. Building spends wood and stone: a step asking for 2 woods and 1 hut needs 2 woods
// still in stock after the hut is built.
bool Levels_Objectives::targetsMet() const {
    const SurvivalLevelsManager* m = levels_manager.get();
    if (!m) return false;
    if (IsWoods_Target && m->Total_Woods < Target_Woods) return false;
    if (IsStones_Target && m->Total_Stones < Target_Stones) return false;
    if (IsHut_Target && m->Total_Huts < Target_Huts) return false;
    if (IsStove_Target && m->Total_stoves < Target_Stoves) return false;
    if (IsDeerHunt_Target && m->total_Deer_Hunt < Target_Deer) return false;
    if (IsSheepHunt_Target && m->total_Sheep_Hunt < Target_Sheep) return false;
    // The glider has no target number; having it at all is enough.
    if (IsGlider_Target && m->total_Glider <= 0) return false;
    if (IsFight_Bear_Target && m->total_Bear_Fight < Target_Bear) return false;
    if (IsFight_Lion_Target && m->total_Lion_Fight < Target_Lion) return false;
    if (IsFight_Wolf_Target && m->total_Wolf_Fight < Target_wolf) return false;
    return true;
}

// Checks all the targets against the manager's counters whichever kind of progress was broadcast,
// so a step with several targets finishes on the report that completes the last of them.
void Levels_Objectives::Update_ObjectiveInfo(std::string name, int32_t counter) {
    SurvivalLevelsManager* m = levels_manager.get();
    if (!m) return;
    if (targetsMet()) {
        if (isNextObjective) {
            isNextObjective->setActive(true);
            // Deactivating the object also ends the subscription, through onDisable().
            gameObject()->setActive(false);
        } else if (game_Controller) {
            game_Controller->LevelCompleted();
        } else {
            engine::Log::error(displayName() + ": game_Controller is not set");
        }
    }
    // Reached after a handover too, so the pick-up or kill that finished the step still shows on
    // the HUD.
    refresh(m->Total_Woods_t, Target_Woods, m->Total_Woods);
    refresh(m->Total_Stones_t, Target_Stones, m->Total_Stones);
    refresh(m->Total_DeerHunt_t, Target_Deer, m->total_Deer_Hunt);
    refresh(m->Total_Lion_t, Target_Lion, m->total_Lion_Fight);
    refresh(m->Total_Bear_t, Target_Bear, m->total_Bear_Fight);
    refresh(m->Total_SheepHunt_t, Target_Sheep, m->total_Sheep_Hunt);
    refresh(m->Total_wolf_t, Target_wolf, m->total_Wolf_Fight);
}

REGISTER_CLASS(Levels_Objectives, engine::Component) {
    field("IsWoods_Target", &Levels_Objectives::IsWoods_Target);
    field("IsStones_Target", &Levels_Objectives::IsStones_Target);
    field("IsHut_Target", &Levels_Objectives::IsHut_Target);
    field("IsStove_Target", &Levels_Objectives::IsStove_Target);
    field("IsDeerHunt_Target", &Levels_Objectives::IsDeerHunt_Target);
    field("IsFight_Bear_Target", &Levels_Objectives::IsFight_Bear_Target);
    field("IsFight_Lion_Target", &Levels_Objectives::IsFight_Lion_Target);
    field("IsSheepHunt_Target", &Levels_Objectives::IsSheepHunt_Target);
    field("IsFight_Wolf_Target", &Levels_Objectives::IsFight_Wolf_Target);
    field("IsGlider_Target", &Levels_Objectives::IsGlider_Target);
    field("Target_Woods", &Levels_Objectives::Target_Woods);
    field("Target_Stones", &Levels_Objectives::Target_Stones);
    field("Target_Huts", &Levels_Objectives::Target_Huts);
    field("Target_Stoves", &Levels_Objectives::Target_Stoves);
    field("Target_Deer", &Levels_Objectives::Target_Deer);
    field("Target_Bear", &Levels_Objectives::Target_Bear);
    field("Target_Lion", &Levels_Objectives::Target_Lion);
    field("Target_Sheep", &Levels_Objectives::Target_Sheep);
    field("Target_wolf", &Levels_Objectives::Target_wolf);
    field("Icon_Position_1", &Levels_Objectives::Icon_Position_1);
    field("Icon_Position_2", &Levels_Objectives::Icon_Position_2);
    field("Icon_Position_3", &Levels_Objectives::Icon_Position_3);
    field("Icon_Position_4", &Levels_Objectives::Icon_Position_4);
    field("IsAddFade", &Levels_Objectives::IsAddFade);
    field("isNextObjective", &Levels_Objectives::isNextObjective);
    field("msg", &Levels_Objectives::msg);
    field("Top_StripMsg", &Levels_Objectives::Top_StripMsg);
    field("game_Controller", &Levels_Objectives::game_Controller);
    // start() fills both references, so they are exposed for reading only.
    readOnly("levels_manager", [](const Levels_Objectives& s) { return s.levels_manager; });
    readOnly("level_Objective_Script", [](const Levels_Objectives& s) { return s.level_Objective_Script; });

    op("My_Targets", &Levels_Objectives::My_Targets);
    op("Other_Target_Initializations", &Levels_Objectives::Other_Target_Initializations);
    op("Update_ObjectiveInfo", &Levels_Objectives::Update_ObjectiveInfo);
}
