/*
 * Takes health off an animal's bar slider and carries the animal through its death. A hit enters
 * through Common_Health_by_WildAnimals, which either subtracts at once or starts GetHit_, the
 * delayed form with a reaction; both go on to Check_HealthStatus, which does nothing until the
 * slider is down to kDeadAt. Death then stops the animal and starts deathRoutine, which reports
 * the kill and finally hides the object. The slider is the working value, and TotalHealthValue
 * keeps what a direct hit left for the next time the bar is shown. start() has to run first,
 * because it finds the slider and the components.
 */
#include "player/Health_Bar_Decreas.h"

#include <string>

#include "creatures/Rendom_NevMesh.h"
#include "creatures/SimpleEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "frontend/Catalogue.h"
#include "player/PlayerTrigger.h"
#include "survival/SurvivalLevelsManager.h"

namespace {
constexpr float kHitDelay = 1.6f;
constexpr int kHitFlashParticles = 14;  // a hit's flash
// The stages of GetHit_ after the blow: 2.5 s reacting, 0.2 s standing, 3 s walking. With
// kHitDelay in front the whole run takes 7.3 s.
constexpr float kReactTime = 2.5f;
constexpr float kStandTime = 0.2f;
constexpr float kWalkTime = 3.0f;
// Counted from the fatal hit, the death animation and the kill report come at 2.5 s and the object
// goes at 2.5 + 8 = 10.5 s.
constexpr float kDeathDelay = 2.5f;
constexpr float kRemoveDelay = 8.0f;

bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
}  // namespace

// Overwrites whatever the scene stored in these fields with the object's own components. One that
// is not there stays null, which the later code tests for before use.
void Health_Bar_Decreas::start() {
    anim = getComponent<engine::Animator>();
    random_nav_script = getComponent<Rendom_NevMesh>();
    agent_ = getComponent<engine::NavAgent>();
    simple_ = getComponent<SimpleEnemy>();
    self_audio = getComponent<engine::AudioSource>();
    player_Inform = engine::findObjectOfType<PlayerTrigger>(true);
    if (CommonHealth) CommonHealth_Slider = CommonHealth->getComponentInChildren<engine::Slider>(true);
}

void Health_Bar_Decreas::CommonHealth_Enable_Dis(bool val) {
    if (!CommonHealth) return;
    if (!val) {
        CommonHealth->setActive(false);
        return;
    }
    // The slider is loaded from TotalHealthValue before any further hit, because hits subtract
    // from the slider and not from the field.
    CommonHealth->setActive(true);
    if (CommonHealth_Slider) CommonHealth_Slider->setValue(TotalHealthValue);
    const auto& children = CommonHealth->transform()->children();
    if (children.size() > 1)
        if (auto* image = children[1]->gameObject()->getComponent<engine::Image>()) image->sprite = AnimalImage;
}

// Example for a direct hit: from 1 with Healthbarvalue 0.25 the slider goes 0.75, 0.5, 0.25, 0,
// and the fourth hit is the first at or below kDeadAt.
void Health_Bar_Decreas::Common_Health_by_WildAnimals() {
    if (!CommonHealth_Slider) {
        engine::Log::error(displayName() + ": CommonHealth holds no slider, so the animal takes no damage");
        return;
    }
    if (!(CommonHealth_Slider->value() > 0)) return;
    if (IsGetHit) {
        startSequence(GetHit_());
        return;
    }
    CommonHealth_Slider->setValue(CommonHealth_Slider->value() - Healthbarvalue);
    flashHit();
    // Read back from the slider instead of computed, so the field holds what the slider really
    // accepted.
    TotalHealthValue = CommonHealth_Slider->value();
    Check_HealthStatus();
}

void Health_Bar_Decreas::flashHit() {
    if (auto* flash = hitFlash.get()) flash->Emit(kHitFlashParticles);
}

engine::Sequence Health_Bar_Decreas::GetHit_() {
    co_await engine::wait(kHitDelay);
    // Without an agent the hit ends here and costs no health.
    if (!agent_) co_return;
    if (CommonHealth_Slider) CommonHealth_Slider->setValue(CommonHealth_Slider->value() - Healthbarvalue);
    flashHit();
    Check_HealthStatus();
    if (auto* own = getComponent<engine::NavAgent>()) own->setEnabled(false);
    if (self_audio) self_audio->play();
    if (!anim) co_return;
    // The reaction is played through the animator's attack flag, with the agent off so that the
    // animal stays in place.
    setWalk(false, false, true);
    co_await engine::wait(kReactTime);
    setWalk(false, true, false);
    co_await engine::wait(kStandTime);
    anim->setBool("walk", true);
    anim->setBool("idle", false);
    if (agent_) agent_->setEnabled(true);
    // An animal without a wandering behaviour has no flag to raise; it just walks on.
    if (simple_) simple_->IsMove_ = true;
    co_await engine::wait(kWalkTime);
    anim->setBool("walk", false);
    anim->setBool("idle", true);
    if (agent_) agent_->setEnabled(false);
}

void Health_Bar_Decreas::setWalk(bool walk, bool idle, bool attack) {
    if (!anim) return;
    anim->setBool("walk", walk);
    anim->setBool("idle", idle);
    anim->setBool("attack", attack);
}

// Can be called at any time: above the threshold it returns without touching anything.
void Health_Bar_Decreas::Check_HealthStatus() {
    if (!CommonHealth_Slider || CommonHealth_Slider->value() > kDeadAt) return;
    if (random_nav_script) {
        random_nav_script->setEnabled(false);
        if (agent_) agent_->setEnabled(false);
    }
    if (auto* box = getComponentInParent<engine::BoxCollider>()) box->setEnabled(false);
    // Dropping the tag and clearing the player's AttackingObject and combat flag go together, so
    // the player does not stay in combat with a dying animal.
    gameObject()->tag = catalogue::tags::Untagged;
    if (player_Inform) {
        player_Inform->AttackingObject = nullptr;
        player_Inform->is_wild_Animals_Combat = false;
    }
    if (simple_) simple_->setEnabled(false);
    CommonHealth_Enable_Dis(false);
    startSequence(deathRoutine());
    engine::Log::info("enddd");
}

// Hides the children on the AnimalParts layer at once, then waits before the animation. The object
// itself is switched off last, after the sound and the report.
engine::Sequence Health_Bar_Decreas::deathRoutine() {
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->layer == catalogue::layers::AnimalParts) child->gameObject()->setActive(false);
    co_await engine::wait(kDeathDelay);
    if (anim) anim->setTrigger("death");
    if (self_audio && deathSound) self_audio->playOneShot(deathSound);
    reportKill();
    co_await engine::wait(kRemoveDelay);
    gameObject()->setActive(false);
}

// Picks the kind by the first matching name part, so a name holding two parts counts once, for the
// earlier branch. A name that matches none reports nothing. Only gazelle and sheep kills also hide
// the bar's parent.
void Health_Bar_Decreas::reportKill() {
    namespace n = catalogue::names;
    const std::string& name = gameObject()->name;
    SurvivalLevelsManager* levels = Level_Objective_Manager.get();
    auto report = [&](void (SurvivalLevelsManager::*update)()) {
        if (levels) (levels->*update)();
        else engine::Log::error(displayName() + ": Level_Objective_Manager is not set, the kill is not counted");
    };
    auto hideBarHolder = [&] {
        if (CommonHealth && CommonHealth->transform()->parent())
            CommonHealth->transform()->parent()->gameObject()->setActive(false);
    };
    if (contains(name, n::containsGazelle)) {
        report(&SurvivalLevelsManager::Update_DeerHunting_Status);
        hideBarHolder();
    } else if (contains(name, n::containsSheep)) {
        report(&SurvivalLevelsManager::Update_SheepHunting_Status);
        hideBarHolder();
    } else if (contains(name, n::containsBear)) {
        report(&SurvivalLevelsManager::Update_Bear_Status);
    } else if (contains(name, n::containsLion)) {
        report(&SurvivalLevelsManager::Update_Lion_Status);
    } else if (contains(name, n::containsWolf)) {
        report(&SurvivalLevelsManager::Update_Wolf_Status);
    }
}

// The strings are separate from the C++ names, so renaming a member here does not rename its
// entry.
REGISTER_CLASS(Health_Bar_Decreas, engine::Component) {
    field("Level_Objective_Manager", &Health_Bar_Decreas::Level_Objective_Manager);
    field("CommonHealth", &Health_Bar_Decreas::CommonHealth);
    field("AnimalImage", &Health_Bar_Decreas::AnimalImage);
    field("Healthbarvalue", &Health_Bar_Decreas::Healthbarvalue);
    field("deathSound", &Health_Bar_Decreas::deathSound);
    field("IsGetHit", &Health_Bar_Decreas::IsGetHit);
    field("anim", &Health_Bar_Decreas::anim);
    field("player_Inform", &Health_Bar_Decreas::player_Inform);
    field("random_nav_script", &Health_Bar_Decreas::random_nav_script);
    field("agent_", &Health_Bar_Decreas::agent_);
    field("simple_", &Health_Bar_Decreas::simple_);
    field("self_audio", &Health_Bar_Decreas::self_audio);
    field("hitFlash", &Health_Bar_Decreas::hitFlash);
    field("TotalHealthValue", &Health_Bar_Decreas::TotalHealthValue);
    field("CommonHealth_Slider", &Health_Bar_Decreas::CommonHealth_Slider);
    op("Common_Health_by_WildAnimals", &Health_Bar_Decreas::Common_Health_by_WildAnimals);
    op("CommonHealth_Enable_Dis", &Health_Bar_Decreas::CommonHealth_Enable_Dis);
    op("Check_HealthStatus", &Health_Bar_Decreas::Check_HealthStatus);
}
