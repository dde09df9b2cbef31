/*
 * Asks twice for a hidden button to be brought back and checks that the overlapping requests
 * neither delay it nor undo each other.
 */
#include "survival/NextBtnEnabler.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

TEST(NextBtnEnabler, BringsTheButtonBackHalfASecondLater) {
    SurvivalWorld w;
    engine::PlayerPrefs::setInt("tutorial", 1);
    w.load(kControllerScene);
    w.rt.frame();
    auto* enabler = w.get<NextBtnEnabler>("Story/Line");
    enabler->Next_Btn_Enabler();
    w.run(0.2);
    enabler->Next_Btn_Enabler();  // twice within the half second: the same result
    EXPECT_FALSE(w.shown("Story/Next"));
    // This reaches 0.55 s: past the first call's half second, short of the second's end at 0.7 s,
    // so the second call did not restart the wait.
    w.run(0.35);
    EXPECT_TRUE(w.shown("Story/Next"));
    EXPECT_TRUE(w.get<engine::Image>("Story/Next")->enabled());
    EXPECT_TRUE(w.get<engine::Button>("Story/Next")->enabled());
    w.run(0.2);
    EXPECT_TRUE(w.get<engine::Button>("Story/Next")->enabled());
    EXPECT_EQ(w.traced("enable"), 2);
}
