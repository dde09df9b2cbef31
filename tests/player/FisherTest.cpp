/*
 * Plays the cutscene from the fishing part to the return of the player, sampling it at set times.
 * The fixture builds both parts and links them: the fisher's NextObj is the smithy, and the smithy
 * holds the player and the hint to show at its end. The test then advances one clock and looks
 * just before and just after each change.
 */
#include "player/Fisher.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "player/SmithScript.h"
#include "survival/GameController_sur.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::SurvivalWorld;

namespace {
// The crafting cutscene in the controller's scene: the fishing part (a character under its
// own parent) hands over to the smithy, which brings the player back.
struct Cutscene : SurvivalWorld {
    Cutscene() {
        engine::PlayerPrefs::setInt("tutorial", 1);
        load(survival_test::kControllerScene);
        rt.frame();
        auto* game = get<GameController_sur>("Controller");
        obj("UI/Main")->setActive(true);
        engine::GameObject* next = rt.scene().createObject("HorseHint");
        next->setActive(false);
        engine::GameObject* smithy = rt.scene().createObject("Smithy");
        // The smithy stays inactive until the fishing part hands over to it, so its own 18 seconds
        // start only then.
        smithy->setActive(false);
        auto* smith = smithy->addComponent<SmithScript>();
        smith->game = game;
        smith->Player_ = obj("Player");
        smith->next = next;
        engine::GameObject* fishing = rt.scene().createObject("Fishing");
        engine::GameObject* man = rt.scene().createObject("Fisherman", fishing->transform());
        anim = man->addComponent<engine::Animator>();
        // Starting disabled lets the test see the moment the fisher switches the animator on,
        // between 0.25 and 0.35 seconds.
        anim->setEnabled(false);
        auto* fisher = man->addComponent<Fisher>();
        fisher->game = game;
        fisher->NextObj = smithy;
        // This is the fisher's first frame, and the times in the test count from it.
        rt.frame();
    }
    engine::Animator* anim = nullptr;
};
}  // namespace

TEST(Fisher, PosesBetweenTwoFadesThenTheSmithyBringsThePlayerBackAfter18Seconds) {
    Cutscene c;
    EXPECT_FALSE(c.shown("Player"));
    EXPECT_FALSE(c.shown("UI/Main"));
    EXPECT_TRUE(c.shown("UI/Fade"));
    EXPECT_FALSE(c.anim->enabled());
    // Seconds since the first frame, and the poses standing then.
    const struct {
        double at;
        bool enabled, sitdown, sitidle, action;
        float speed;
    } poses[] = {
        {0.25, false, false, false, false, 0}, {0.35, true, false, false, false, 0},
        {0.95, true, true, false, false, 0},   {1.45, true, false, true, false, 0},
        {4.45, true, false, false, false, 1},  {6.05, true, false, false, true, 0},
    };
    double now = 0;
    for (const auto& p : poses) {
        // The run takes a duration, not a point in time, so only the gap since the last sample is
        // passed.
        c.run(p.at - now);
        now = p.at;
        EXPECT_EQ(c.anim->enabled(), p.enabled) << p.at;
        EXPECT_EQ(c.anim->getBool("sitdown"), p.sitdown) << p.at;
        EXPECT_EQ(c.anim->getBool("sitidle"), p.sitidle) << p.at;
        EXPECT_EQ(c.anim->getBool("ActionA"), p.action) << p.at;
        EXPECT_EQ(c.anim->getFloat("movingSpeed"), p.speed) << p.at;
    }
    // The last pose was at 6.05, so this runs 4.9 seconds; the hand-over must fall between 10.95
    // and 11.05.
    c.run(10.95 - now);
    EXPECT_TRUE(c.shown("Fishing"));
    EXPECT_FALSE(c.shown("Smithy"));
    c.run(0.1);
    EXPECT_FALSE(c.shown("Fishing"));
    EXPECT_TRUE(c.shown("Smithy"));
    // This reaches 28.95 and the next run 29.1, on either side of the smithy's end at about 11 +
    // 18 = 29 seconds.
    c.run(17.9);
    EXPECT_FALSE(c.shown("Player"));
    c.run(0.15);
    EXPECT_TRUE(c.shown("Player"));
    EXPECT_TRUE(c.shown("HorseHint"));
    EXPECT_TRUE(c.shown("UI/Main"));
    EXPECT_FALSE(c.shown("Smithy"));
}
