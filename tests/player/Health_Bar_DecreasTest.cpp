/*
 * Hits an animal through its health component and follows what comes after: the slider, the death
 * at or below 0.1, the delayed kill report and the removal of the body. Each test builds its own
 * world from a JSON text in which the animal's name, its damage per hit and its extra components
 * vary. Without IsGetHit a hit takes health at once; with it the damage arrives later, within a
 * timed reaction that needs an agent. Several checks run the clock to just before and just after a
 * deadline.
 */
#include "player/Health_Bar_Decreas.h"

#include <gtest/gtest.h>

#include "creatures/SimpleEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/PlayerTrigger.h"
#include "survival/SurvivalLevelsManager.h"
#include "tests/creatures/CreatureWorld.h"

using creature_test::CreatureWorld;
using creature_test::healthBar;

namespace {
// One animal named `name` with a health bar, far from the player; `extra` adds components.
std::string animal(const std::string& name, const std::string& health, const std::string& extra = "") {
    // `health` is spliced in as raw JSON members ahead of the component's closing brace, and
    // `extra` lands right after that brace, so a non-empty `extra` must begin with its own comma.
    return R"({"name": "Bars", "children": [)" + healthBar("Bar") + R"(]},
  {"name": "Fight", "components": [{"class": "PlayerTrigger"}]},
  {"name": ")" + name + R"(", "tag": "wildAnimals", "position": [40, 0, 40], "components": [
    {"class": "BoxCollider"}, {"class": "Health_Bar_Decreas", "CommonHealth": "Bars/Bar",
     "Level_Objective_Manager": "Manager", )" + health + "}" + extra + R"(],
   "children": [{"name": "Part", "layer": 14}, {"name": "Marker"}]})";
}

struct AnimalWorld : CreatureWorld {
    AnimalWorld(const std::string& name, const std::string& health, const std::string& extra = "") {
        loadWith(animal(name, health, extra));
        // One frame runs before the pointers are taken, so the tests begin with components that
        // have already started. The pointers belong to the scene and last no longer than this
        // world.
        rt.frame();
        self = obj(name);
        health_ = self->getComponent<Health_Bar_Decreas>();
        slider = get<engine::Slider>("Bars/Bar/Fill");
        fight = get<PlayerTrigger>("Fight");
        levels = get<SurvivalLevelsManager>("Manager");
    }
    engine::GameObject* self = nullptr;
    Health_Bar_Decreas* health_ = nullptr;
    engine::Slider* slider = nullptr;
    PlayerTrigger* fight = nullptr;
    SurvivalLevelsManager* levels = nullptr;
};
}  // namespace

TEST(Health_Bar_Decreas, ThreeDirectHitsOfPointThreeKillOnTheThird) {
    AnimalWorld w("Lion_1", R"("Healthbarvalue": 0.3)");
    // The fight is set up by hand so that the test can see the death clear both the target and the
    // combat flag.
    w.fight->AttackingObject = w.self;
    w.fight->is_wild_Animals_Combat = true;

    w.health_->Common_Health_by_WildAnimals();
    w.health_->Common_Health_by_WildAnimals();
    // Two hits take 1 - 0.3 - 0.3 = 0.4, which is above the death limit, so the tag and the trace
    // are still untouched.
    EXPECT_FLOAT_EQ(w.slider->value(), 0.4f);
    EXPECT_EQ(w.self->tag, "wildAnimals");
    EXPECT_EQ(w.traced("enddd"), 0);

    w.health_->Common_Health_by_WildAnimals();
    // Single precision leaves 0.09999996, which is at or below 0.1: death.
    EXPECT_NEAR(w.slider->value(), 0.09999996f, 1e-8f);
    EXPECT_LT(w.slider->value(), 0.1f);
    EXPECT_EQ(w.health_->TotalHealthValue, w.slider->value());
    EXPECT_EQ(w.self->tag, "Untagged");
    EXPECT_FALSE(w.self->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(w.fight->AttackingObject);
    EXPECT_FALSE(w.fight->is_wild_Animals_Combat);
    EXPECT_FALSE(w.shown("Bars/Bar"));
    EXPECT_FALSE(w.shown("Lion_1/Part"));  // the layer-14 parts go at once
    EXPECT_TRUE(w.shown("Lion_1/Marker"));
    EXPECT_EQ(w.traced("enddd"), 1);

    // 2.4 and then 2.6 seconds after the kill lie on either side of the 2.5 second report.
    w.run(2.4);
    EXPECT_EQ(w.levels->total_Lion_Fight, 0);
    w.run(0.2);
    EXPECT_EQ(w.levels->total_Lion_Fight, 1);  // reported 2.5 s after the kill
    // The runs now add up to 10.3 seconds, and the next one makes 10.6, on either side of the
    // removal at 10.5.
    w.run(7.7);
    EXPECT_TRUE(w.shown("Lion_1"));
    w.run(0.3);
    EXPECT_FALSE(w.shown("Lion_1"));  // gone 10.5 s after the kill
}

TEST(Health_Bar_Decreas, ReportsTheKillByTheFirstKindItsNameContains) {
    struct Case {
        const char* name;
        int32_t SurvivalLevelsManager::*counter;  // null: nothing reported
        bool hidesBarHolder;
    };
    // The match is case-sensitive: "BEAR" counts while "bear_1" and "lion" report nothing.
    // "Sheep_Wolf" contains two kinds and must count only as a sheep. The holder of the bar is
    // hidden just for the deer and sheep kinds.
    const Case cases[] = {
        {"Gazelle_9", &SurvivalLevelsManager::total_Deer_Hunt, true},
        {"Sheep_Wolf", &SurvivalLevelsManager::total_Sheep_Hunt, true},
        {"BigBEARofTheHills", &SurvivalLevelsManager::total_Bear_Fight, false},
        {"Lion_2", &SurvivalLevelsManager::total_Lion_Fight, false},
        {"grey Wolf", &SurvivalLevelsManager::total_Wolf_Fight, false},
        {"bear_1", nullptr, false},
        {"lion", nullptr, false},
    };
    int32_t SurvivalLevelsManager::*all[] = {
        &SurvivalLevelsManager::total_Deer_Hunt, &SurvivalLevelsManager::total_Sheep_Hunt,
        &SurvivalLevelsManager::total_Bear_Fight, &SurvivalLevelsManager::total_Lion_Fight,
        &SurvivalLevelsManager::total_Wolf_Fight};
    for (const Case& c : cases) {
        // A damage of 1 empties the full bar, so a single hit kills.
        AnimalWorld w(c.name, R"("Healthbarvalue": 1)");
        w.health_->Common_Health_by_WildAnimals();
        // Three seconds are past the 2.5 second report.
        w.run(3);
        // Checking all the counters also catches a kill reported twice or under a second kind;
        // with a null counter each of them must stay 0.
        for (auto counter : all) EXPECT_EQ(w.levels->*counter, counter == c.counter ? 1 : 0) << c.name;
        EXPECT_EQ(w.shown("Bars"), !c.hidesBarHolder) << c.name;
    }
}

TEST(Health_Bar_Decreas, ShowingTheBarRestoresTheLastHealthAndThePicture) {
    AnimalWorld w("Wolf_1", R"("Healthbarvalue": 0.25)");
    w.health_->Common_Health_by_WildAnimals();
    w.slider->setValue(1);  // whatever else wrote the slider meanwhile
    auto sprite = std::make_shared<engine::Sprite>();
    w.health_->AnimalImage = sprite;
    w.health_->CommonHealth_Enable_Dis(true);
    EXPECT_TRUE(w.shown("Bars/Bar"));
    // The hit left 1 - 0.25 = 0.75 in the component's own total, and that total, not the 1 written
    // to the slider, comes back when the bar is shown.
    EXPECT_FLOAT_EQ(w.slider->value(), 0.75f);
    EXPECT_EQ(w.get<engine::Image>("Bars/Bar/Picture")->sprite, sprite);
    w.health_->CommonHealth_Enable_Dis(false);
    EXPECT_FALSE(w.shown("Bars/Bar"));
}

TEST(Health_Bar_Decreas, TheDelayedHitRunsOnPastTheDeathItCauses) {
    // One hit of 0.95 leaves 0.05, below the death limit, so the death begins in the middle of the
    // reaction and the two timelines overlap.
    AnimalWorld w("Gazelle_9", R"("Healthbarvalue": 0.95, "IsGetHit": true)",
                  R"(, {"class": "NavAgent"}, {"class": "Animator"}, {"class": "SimpleEnemy"})");
    auto* anim = w.self->getComponent<engine::Animator>();
    auto* agent = w.self->getComponent<engine::NavAgent>();
    w.health_->Common_Health_by_WildAnimals();
    EXPECT_FLOAT_EQ(w.slider->value(), 1);  // the damage comes with the sequence
    w.run(1.6);
    EXPECT_NEAR(w.slider->value(), 0.05f, 1e-6f);
    EXPECT_EQ(w.self->tag, "Untagged");
    // The agent is off while the animal reacts, so it cannot walk during the attack pose.
    EXPECT_FALSE(agent->enabled());
    EXPECT_TRUE(anim->getBool("attack"));
    w.run(2.55);  // the death's trigger fires at 2.5 s, before the reaction ends at 2.7 s
    EXPECT_FALSE(anim->getBool("walk"));
    EXPECT_EQ(w.levels->total_Deer_Hunt, 1);
    // This passes the 2.7 second end of the reaction, which does not check for death: it turns the
    // walk, the agent and the movement flag back on for a dead animal.
    w.run(0.2);
    EXPECT_TRUE(anim->getBool("walk"));
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(w.self->getComponent<SimpleEnemy>()->IsMove_);
    // The resumed walk is only temporary: 7.35 seconds after the hit both the walk and the agent
    // are off again.
    w.run(3);
    EXPECT_FALSE(anim->getBool("walk"));
    EXPECT_FALSE(agent->enabled());
}

TEST(Health_Bar_Decreas, DelayedHitsNeedAnAgentButNoWanderingBehaviour) {
    {
        AnimalWorld w("Lion_1", R"("Healthbarvalue": 0.3, "IsGetHit": true)", R"(, {"class": "Animator"})");
        w.health_->Common_Health_by_WildAnimals();
        // Two seconds are longer than the 1.6 within which the damage shows when there is an
        // agent.
        w.run(2);
        EXPECT_FLOAT_EQ(w.slider->value(), 1);  // without an agent the hit does nothing
    }
    AnimalWorld w("Lion_1", R"("Healthbarvalue": 0.3, "IsGetHit": true)",
                  R"(, {"class": "NavAgent"}, {"class": "Animator"})");
    auto* anim = w.self->getComponent<engine::Animator>();
    w.health_->Common_Health_by_WildAnimals();
    // 1.6 seconds cover the wait for the damage, 2.7 the reaction after it, and 0.05 is a margin.
    w.run(1.6 + 2.7 + 0.05);
    EXPECT_FLOAT_EQ(w.slider->value(), 0.7f);
    EXPECT_TRUE(anim->getBool("walk"));  // the walk goes on with no flag to raise
    EXPECT_TRUE(w.self->getComponent<engine::NavAgent>()->enabled());
}

TEST(Health_Bar_Decreas, AnEmptySliderTakesNoMoreHits) {
    AnimalWorld w("Lion_1", R"("Healthbarvalue": 0.6)");
    w.health_->Common_Health_by_WildAnimals();
    w.health_->Common_Health_by_WildAnimals();
    // 1 - 0.6 = 0.4 survives the first hit; the second would give -0.2, and the slider stops at 0.
    EXPECT_EQ(w.slider->value(), 0);
    w.health_->Common_Health_by_WildAnimals();
    EXPECT_EQ(w.traced("enddd"), 1);  // only the emptying hit passed the death test
}
