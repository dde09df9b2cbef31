/*
 * Turns trigger contacts into three exclusive mode flags and a current opponent, and runs the axe
 * button's timed lock-outs. onTriggerStay keeps the mode up to date while something tagged stands
 * in the volume, and onTriggerExit clears it. The public calls for a hit, a stone press or a
 * cool-down disable the button and start a sequence that enables it again. BtnState admits one
 * such sequence at a time, while the delayed hiding of the stone slider has its own flag, exit.
 */
#include "player/PlayerTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "frontend/Catalogue.h"
#include "player/Health_Bar_Decreas.h"
#include "survival/SurvivalLevelsManager.h"

namespace {
constexpr float kHideSliderDelay = 3.0f;
// A stone press locks the button for 4.4 s in total: 1 s until the slider drops, then 3.4 s of
// recovery.
constexpr float kStoneHitDelay = 1.0f;
constexpr float kStoneRecovery = 3.4f;
// From a full slider of 1, three presses leave 0.7, 0.4 and 0.1, and the fourth falls below
// kStoneBroken and counts as broken.
constexpr float kStoneHit = 0.3f;
constexpr float kStoneBroken = 0.05f;
constexpr float kTreeSwingCoolDown = 4.0f;
}  // namespace

void PlayerTrigger::start() { levels_manager = engine::findObjectOfType<SurvivalLevelsManager>(true); }

// Each branch sets one flag and clears the other two, so with several tagged objects in the volume
// the contact handled last decides the mode. Other tags change nothing.
void PlayerTrigger::onTriggerStay(engine::Collider& other) {
    engine::GameObject& obj = *other.gameObject();
    if (obj.compareTag(catalogue::tags::rocks)) {
        is_Rocks_Cutting = true;
        is_wild_Animals_Combat = false;
        is_Animals_attack = false;
        if (Slider_Stones) Slider_Stones->gameObject()->setActive(true);
        engine::trace("helo---" + obj.name);
    } else if (obj.compareTag(catalogue::tags::wildAnimals)) {
        is_wild_Animals_Combat = true;
        is_Rocks_Cutting = false;
        is_Animals_attack = false;
        engage(obj, "ani---");
    } else if (obj.compareTag(catalogue::tags::Animals)) {
        is_Animals_attack = true;
        is_Rocks_Cutting = false;
        is_wild_Animals_Combat = false;
        engage(obj, "ani---");
    }
}

void PlayerTrigger::engage(engine::GameObject& animal, const char* line) {
    AttackingObject = &animal;
    // While a lock-out runs the button is not interactable, so one hidden earlier is not shown
    // again until the lock-out ends.
    if (AxeBtn && AxeBtn->interactable) AxeBtn->gameObject()->setActive(true);
    engine::trace(line + animal.name);
}

void PlayerTrigger::onTriggerExit(engine::Collider& other) {
    engine::GameObject& obj = *other.gameObject();
    if (obj.compareTag(catalogue::tags::rocks)) {
        is_Rocks_Cutting = false;
        // Leaving a second rock while a hide is pending starts no second timer.
        if (!exit) {
            exit = true;
            startSequence(hideSliderRoutine());
        }
    } else if (obj.compareTag(catalogue::tags::wildAnimals) || obj.compareTag(catalogue::tags::Animals)) {
        if (AxeBtn) AxeBtn->gameObject()->setActive(false);
    }
    // Whatever left, the fight pauses; the next step inside the animal's volume resumes it.
    is_wild_Animals_Combat = false;
    is_Animals_attack = false;
    // Without an opponent WildAnimals_Health does nothing, until engage sets one again.
    AttackingObject = nullptr;
}

// Hiding the player (a cutscene) ends the sequences with it; without this the button would
// stay disabled for the rest of the mission. (Disabling the component alone ends nothing.)
void PlayerTrigger::onDisable() {
    if (gameObject()->activeInHierarchy()) return;
    if (BtnState) {
        BtnState = false;
        setButtonInteractable(true);
    }
    // The pending hide ended with the object; a flag left set would keep every later exit from
    // starting a new one.
    exit = false;
}

// With no opponent the button is not locked either. An opponent without a health bar is logged,
// and the lock-out still runs.
void PlayerTrigger::WildAnimals_Health(float time) {
    if (!AttackingObject) return;
    if (auto* health = AttackingObject->getComponent<Health_Bar_Decreas>()) health->Common_Health_by_WildAnimals();
    else engine::Log::error(displayName() + ": " + AttackingObject->path() + " has no Health_Bar_Decreas");
    HealthBtnDelay(time);
}

// A call during a running lock-out does not extend it: the first call's time stands, and its
// sequence enables the button again.
void PlayerTrigger::HealthBtnDelay(float time) {
    setButtonInteractable(false);
    if (BtnState) return;
    BtnState = true;
    startSequence(ButtonDisableState(time));
}

// Only locks the button here; the slider drops later, in stonesRoutine.
void PlayerTrigger::Manage_StonesSlider() {
    engine::trace("manage");
    setButtonInteractable(false);
    if (BtnState) return;
    BtnState = true;
    startSequence(stonesRoutine());
}

void PlayerTrigger::Disable_Btn() {
    engine::trace("Disable_Btn");
    setButtonInteractable(false);
    if (BtnState) return;
    BtnState = true;
    startSequence(ButtonDisableState(kTreeSwingCoolDown));
}

engine::Sequence PlayerTrigger::hideSliderRoutine() {
    co_await engine::wait(kHideSliderDelay);
    if (Slider_Stones) {
        Slider_Stones->gameObject()->setActive(false);
        // stonesRoutine ignores a press on a slider at 0, so an empty one is refilled before it is
        // shown again.
        if (Slider_Stones->value() == 0.0f) Slider_Stones->setValue(1);
    }
    exit = false;
}

engine::Sequence PlayerTrigger::stonesRoutine() {
    co_await engine::wait(kStoneHitDelay);
    // Tested after the wait, so the press acts on the slider's value at the moment of the blow.
    if (Slider_Stones && Slider_Stones->value() > 0) {
        Slider_Stones->setValue(Slider_Stones->value() - kStoneHit);
        if (Slider_Stones->value() < kStoneBroken) {
            engine::trace("++++");
            // Refilled for the next stone; Update_Stones_Status is called once for each slider
            // worn down, not for each press.
            Slider_Stones->setValue(1);
            if (levels_manager) levels_manager->Update_Stones_Status();
        }
    }
    co_await engine::wait(kStoneRecovery);
    setButtonInteractable(true);
    BtnState = false;
}

engine::Sequence PlayerTrigger::ButtonDisableState(float time) {
    co_await engine::wait(time);
    setButtonInteractable(true);
    BtnState = false;
}

// Changes only whether the button can be pressed; whether it is visible is set separately through
// setActive.
void PlayerTrigger::setButtonInteractable(bool on) {
    if (AxeBtn) AxeBtn->interactable = on;
    else engine::Log::error(displayName() + ": AxeBtn is not set");
}

REGISTER_CLASS(PlayerTrigger, engine::Component) {
    field("is_Rocks_Cutting", &PlayerTrigger::is_Rocks_Cutting);
    field("is_wild_Animals_Combat", &PlayerTrigger::is_wild_Animals_Combat);
    field("is_Animals_attack", &PlayerTrigger::is_Animals_attack);
    field("AttackingObject", &PlayerTrigger::AttackingObject);
    field("Slider_Stones", &PlayerTrigger::Slider_Stones);
    field("AxeBtn", &PlayerTrigger::AxeBtn);
    field("exit", &PlayerTrigger::exit);
    field("BtnState", &PlayerTrigger::BtnState);
    readOnly("levels_manager", [](const PlayerTrigger& p) { return p.levels_manager; });
    op("WildAnimals_Health", &PlayerTrigger::WildAnimals_Health);
    op("HealthBtnDelay", &PlayerTrigger::HealthBtnDelay);
    op("Manage_StonesSlider", &PlayerTrigger::Manage_StonesSlider);
    op("Disable_Btn", &PlayerTrigger::Disable_Btn);
}
