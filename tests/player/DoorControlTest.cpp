/*
 * Adds an active doorway to a running scene and checks that its message replaces the top strip's
 * text within one frame.
 */
#include "player/DoorControl.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/survival/SurvivalWorld.h"

TEST(DoorControl, AnActiveDoorwayPutsItsMessageOnTheTopStrip) {
    for (const char* msg : {"", "Enter the cave"}) {
        survival_test::SurvivalWorld w;
        engine::PlayerPrefs::setInt("tutorial", 1);
        w.load(survival_test::kControllerScene);
        w.rt.frame();
        w.get<engine::Text>("UI/General/Top")->text = "before";
        auto* door = w.rt.scene().createObject("Doorway")->addComponent<DoorControl>();
        door->msg = msg;
        w.rt.frame();
        // An empty message must leave the old text, "before", standing.
        EXPECT_EQ(w.get<engine::Text>("UI/General/Top")->text, *msg ? msg : "before");
    }
}
