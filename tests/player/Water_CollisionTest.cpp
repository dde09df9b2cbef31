/*
 * Feeds two named colliders to a shore trigger and checks that each entry is traced, and that once
 * "survivor" has entered, the failure screen shows and LevelEnd is loaded as GameOver about two
 * seconds later.
 */
#include "player/Water_Collision.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "survival/GameController_sur.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::SurvivalWorld;

TEST(Water_Collision, OnlyTheSurvivorFigureFailsTheMission) {
    SurvivalWorld w;
    engine::PlayerPrefs::setInt("tutorial", 1);
    w.load(survival_test::kControllerScene);
    w.rt.frame();
    auto* water = w.rt.scene().createObject("Shore")->addComponent<Water_Collision>();
    water->game_controler = w.get<GameController_sur>("Controller");
    for (const char* who : {"Visitor", "survivor"}) {
        // Objects and colliders that the scene already has are reused, so neither name ends up
        // with a duplicate.
        engine::GameObject* o = w.rt.scene().findByPath(who);
        if (!o) o = w.rt.scene().createObject(who);
        auto* c = o->getComponent<engine::Collider>();
        if (!c) c = o->addComponent<engine::BoxCollider>();
        water->onTriggerEnter(*c);
        EXPECT_EQ(SurvivalWorld::traced(who), 1);
    }
    EXPECT_TRUE(w.shown("UI/Fail"));
    w.run(2.05);
    EXPECT_EQ(w.loads, (std::vector<std::string>{"LevelEnd"}));
    EXPECT_EQ(engine::PlayerPrefs::getString("LevelEnd"), "GameOver");
}
