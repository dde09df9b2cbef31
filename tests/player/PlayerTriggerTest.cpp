/*
 * Checks the player's action trigger: breaking stones through the slider, the shared cool-down of
 * the axe button, the delayed hiding of the slider, and the choice of action near animals. Most
 * tests move the player with standAt, which runs two frames so that the trigger notices what it
 * now touches or has left, and then step time to just before and just after a deadline. The
 * trigger's flags, the button and the slider are read directly, and scenes are rebuilt for each
 * case because cool-downs and pending hides would otherwise carry over.
 */
#include "player/PlayerTrigger.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "survival/SurvivalLevelsManager.h"
#include "tests/player/PlayerWorld.h"

using player_test::PlayerWorld;

namespace {
// The base class constructor has finished before these initialisers run, so the scene is loaded
// and the paths can be looked up. The scene owns the components; the pointers are valid as long as
// this world.
struct ActionWorld : PlayerWorld {
    PlayerTrigger* trigger = get<PlayerTrigger>("Player/Trigger");
    engine::Slider* slider = get<engine::Slider>("UI/Stones");
    engine::Button* axe = get<engine::Button>("UI/Axe");
    SurvivalLevelsManager* manager = get<SurvivalLevelsManager>("Manager");
};
}  // namespace

TEST(PlayerTrigger, FourStonePressesBreakOneStoneAndOnlyOnePressCountsPer4_4Seconds) {
    ActionWorld w;
    w.standAt("Rock");
    ASSERT_TRUE(w.trigger->is_Rocks_Cutting);
    EXPECT_TRUE(w.shown("UI/Stones"));
    // Slider value after each accepted press (checked 1 s in), and stones counted by then.
    struct Press {
        float value;
        int stones;
    };
    // An accepted press takes 0.3 off: 1, 0.7, 0.4, 0.1. The fourth would go below zero, so it
    // refills the slider to 1 and counts one stone, and the fifth starts again at 0.7.
    const Press presses[] = {{0.7f, 0}, {0.4f, 0}, {0.1f, 0}, {1.0f, 1}, {0.7f, 1}};
    for (const Press& p : presses) {
        ASSERT_TRUE(w.axe->interactable);
        w.trigger->Manage_StonesSlider();
        EXPECT_FALSE(w.axe->interactable);
        w.run(0.5);
        w.trigger->Manage_StonesSlider();  // during the sequence: ignored
        w.run(0.55);
        EXPECT_NEAR(w.slider->value(), p.value, 1e-5);
        EXPECT_EQ(w.manager->Total_Stones, p.stones);
        // The steps add up in whole frames: 30 + 33 + 198 is 261, or 4.35 s, so the press below
        // still falls inside the cool-down. The 3 frames after it reach 264, which is 4.4 s.
        w.run(3.3);  // 4.35 s after the press
        w.trigger->Manage_StonesSlider();
        EXPECT_FALSE(w.axe->interactable);
        EXPECT_TRUE(w.trigger->BtnState);
        w.run(0.05);  // 4.4 s
        EXPECT_TRUE(w.axe->interactable);
        EXPECT_FALSE(w.trigger->BtnState);
    }
    // Five accepted presses broke one stone, and the line is logged once for it.
    EXPECT_EQ(PlayerWorld::traced("++++"), 1);
}

TEST(PlayerTrigger, TheThreeSequencesShareOneCoolDown) {
    ActionWorld w;
    w.standAt("Rock");
    w.trigger->Disable_Btn();  // a tree swing: 4 s
    w.trigger->Manage_StonesSlider();
    w.run(1.1);
    // An accepted press would have brought the slider to 0.7 by now, as the test above shows at
    // 1.05 s.
    EXPECT_EQ(w.slider->value(), 1.0f);  // the stone press never started
    w.run(2.85);
    EXPECT_FALSE(w.axe->interactable);
    // This brings the total to 243 frames, or 4.05 s: past the swing's 4 s but short of the 4.4 s
    // a stone press would take.
    w.run(0.1);
    EXPECT_TRUE(w.axe->interactable);
}

TEST(PlayerTrigger, AHideFindingTheSliderAtExactlyZeroRefillsIt) {
    // The comparison with zero is exact: 1e-6 is left as it is, and so is a partly used 0.4. Only
    // a slider at 0 comes back full.
    const struct {
        float before, after;
    } cases[] = {{0.0f, 1.0f}, {0.4f, 0.4f}, {1e-6f, 1e-6f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        ActionWorld w;
        w.standAt("Rock");
        w.slider->setValue(c.before);
        w.standAt(engine::Vector3{0, 0, 0});
        EXPECT_FALSE(w.trigger->is_Rocks_Cutting);
        // The exit flag marks a hide that is still pending. The slider stays visible for about 3 s
        // after the player leaves, and the flag drops when the hide has run.
        EXPECT_TRUE(w.trigger->exit);
        w.run(2.9);
        EXPECT_TRUE(w.shown("UI/Stones"));
        w.run(0.15);
        EXPECT_FALSE(w.shown("UI/Stones"));
        EXPECT_FALSE(w.trigger->exit);
        EXPECT_EQ(w.slider->value(), c.after) << "from " << c.before;
    }
}

TEST(PlayerTrigger, ComingBackToTheRockWithin3SecondsStillHidesThenShowsAgain) {
    ActionWorld w;
    w.standAt("Rock");
    w.standAt(engine::Vector3{0, 0, 0});
    w.run(1);
    w.standAt("Rock");
    w.standAt(engine::Vector3{0, 0, 0});  // a second exit while the hide is pending starts no second hide
    w.standAt("Rock");
    // With the 68 frames already run since the first step away, these 117 make 185, a little over
    // 3 s.
    w.run(1.95);
    // The pending hide ran this frame; the next physics step inside the rock shows it again.
    EXPECT_FALSE(w.trigger->exit);
    w.rt.frames(2);
    EXPECT_TRUE(w.shown("UI/Stones"));
    EXPECT_TRUE(w.trigger->is_Rocks_Cutting);
    // About 3.2 s after the second step away, so a hide started by it would have run by now.
    w.run(1.2);  // past 3 s after the second exit: no second hide came
    EXPECT_TRUE(w.shown("UI/Stones"));
}

TEST(PlayerTrigger, AnimalsSetTheActionAndAnyLeavingColliderPausesTheFight) {
    const struct {
        const char* animal;
        bool wild;
    } cases[] = {{"Gazelle", false}, {"Lion", true}};
    for (const auto& c : cases) {
        ActionWorld w;
        // The button starts visible in the scene, so it is hidden first; otherwise the check below
        // would pass without the trigger doing anything.
        w.obj("UI/Axe")->setActive(false);
        w.standAt(c.animal);
        EXPECT_EQ(w.trigger->is_wild_Animals_Combat, c.wild);
        EXPECT_EQ(w.trigger->is_Animals_attack, !c.wild);
        EXPECT_FALSE(w.trigger->is_Rocks_Cutting);
        EXPECT_EQ(w.trigger->AttackingObject.get(), w.obj(c.animal));
        EXPECT_TRUE(w.shown("UI/Axe"));
        w.standAt(engine::Vector3{0, 0, 0});
        // Unlike the stone slider, the axe button goes within the two frames of standAt, with no 3
        // s wait.
        EXPECT_FALSE(w.shown("UI/Axe"));
        EXPECT_FALSE(w.trigger->AttackingObject);
    }
    // Another collider (a doorway) leaving the volume clears the fight; the next step inside
    // the gazelle's volume sets it again.
    ActionWorld w;
    w.standAt("Gazelle");
    EXPECT_EQ(w.trigger->AttackingObject.get(), w.obj("Gazelle"));
    // The exit is called by hand with a collider that stands 9 units away and did not enter, while
    // the player remains beside the gazelle.
    w.trigger->onTriggerExit(*w.obj("Doorway")->getComponent<engine::Collider>());
    EXPECT_FALSE(w.trigger->AttackingObject);
    EXPECT_FALSE(w.trigger->is_Animals_attack);
    w.rt.frames(2);
    EXPECT_TRUE(w.trigger->is_Animals_attack);
}

TEST(PlayerTrigger, AnAxeButtonCoolingDownIsNotShownAtAnAnimal) {
    ActionWorld w;
    w.obj("UI/Axe")->setActive(false);
    w.trigger->Disable_Btn();
    w.standAt("Lion");
    EXPECT_FALSE(w.shown("UI/Axe"));
    // The player has not moved since the check above, so the button appears because the 4 s
    // cool-down ended, not because of a new entry.
    w.run(4.05);
    EXPECT_TRUE(w.shown("UI/Axe"));
}

TEST(PlayerTrigger, WildAnimalsHealthWithoutAnAnimalDoesNothing) {
    ActionWorld w;
    // With no animal in reach the call must not start a cool-down, or the button would be locked
    // for a blow that hit nothing.
    w.trigger->WildAnimals_Health(4.5f);
    EXPECT_TRUE(w.axe->interactable);
    EXPECT_FALSE(w.trigger->BtnState);
    w.standAt("Lion");
    // The argument is the length of the cool-down in seconds, so the button is still off at 4.45 s
    // and on again by 4.55 s.
    w.trigger->WildAnimals_Health(4.5f);
    EXPECT_FALSE(w.axe->interactable);
    w.run(4.45);
    EXPECT_FALSE(w.axe->interactable);
    w.run(0.1);
    EXPECT_TRUE(w.axe->interactable);
}

TEST(PlayerTrigger, HidingThePlayerMidCoolDownDoesNotLeaveTheButtonDeadForGood) {
    ActionWorld w;
    w.trigger->Disable_Btn();
    // The trigger sits on a child of Player and goes inactive with it, while the axe button
    // belongs to UI and stays active. The button must still be usable after the 4 s have passed.
    w.obj("Player")->setActive(false);
    w.run(5);
    EXPECT_TRUE(w.axe->interactable);
    w.obj("Player")->setActive(true);
    w.trigger->Disable_Btn();
    EXPECT_TRUE(w.trigger->BtnState);
}
