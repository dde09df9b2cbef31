/*
 * Drives checkpoint triggers by hand. Each test builds a fresh world with two chained checkpoints
 * and a sea line, and two of them pass a named object's collider straight to onTriggerEnter, so no
 * physics overlap takes part. The outcome is read from which objects are shown, the trace log and
 * the recorded scene loads. The chain has to be entered in order, because its second checkpoint is
 * hidden until the first reveals it.
 */
#include "player/TriggerChecking.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "survival/GameController_sur.h"
#include "tests/survival/SurvivalWorld.h"

using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

namespace {
// Two checkpoints in a chain (each with a marker child) and a line in the sea; the tests
// tell them who entered.
struct ChainWorld : SurvivalWorld {
    ChainWorld() {
        engine::PlayerPrefs::setInt("tutorial", 1);
        load(kControllerScene);
        rt.frame();
        controller = get<GameController_sur>("Controller");
        second = checkpoint("Second", nullptr);
        // Hidden until the first checkpoint, which has it as NextTarget, switches it on; seeing it
        // shown later proves that the chain advanced.
        second->gameObject()->setActive(false);
        first = checkpoint("First", second->gameObject());
        sea = checkpoint("SeaTriggers", nullptr);
        // Creates only the names the scene lacks. A name that already exists must bring its own
        // collider, because enter() dereferences the lookup unchecked.
        for (const char* who : {"horse", "shark", "Visitor", "Stranger"})
            if (!rt.scene().findByPath(who)) rt.scene().createObject(who)->addComponent<engine::BoxCollider>();
        rt.frame();
    }
    TriggerChecking* checkpoint(const char* name, engine::GameObject* next) {
        engine::GameObject* o = rt.scene().createObject(name);
        rt.scene().createObject("marker", o->transform());
        auto* c = o->addComponent<TriggerChecking>();
        // Assigned before the constructor's closing frame, so the component has its controller by
        // the time it first updates.
        c->Game_Controller = controller;
        c->NextTarget = next;
        return c;
    }
    void enter(TriggerChecking* c, const char* who) { c->onTriggerEnter(*obj(who)->getComponent<engine::Collider>()); }
    GameController_sur* controller = nullptr;
    TriggerChecking* first = nullptr;
    TriggerChecking* second = nullptr;
    TriggerChecking* sea = nullptr;
};
}  // namespace

TEST(TriggerChecking, TheHorseAdvancesTheChainLikeThePlayerAndTheLastCheckpointCompletes) {
    ChainWorld w;
    w.obj("UI/Main")->setActive(true);
    w.enter(w.first, "Stranger");
    EXPECT_TRUE(w.shown("First/marker"));
    w.enter(w.first, "horse");
    EXPECT_FALSE(w.shown("First/marker"));
    EXPECT_FALSE(w.shown("First"));
    EXPECT_TRUE(w.shown("Second"));
    w.enter(w.second, "Visitor");  // tagged Player
    EXPECT_FALSE(w.shown("Second/marker"));
    EXPECT_FALSE(w.shown("UI/Main"));
    // The scene load follows the last checkpoint with a delay, which 5.6 s outlasts.
    w.run(5.6);
    EXPECT_EQ(w.loads, (std::vector<std::string>{"LevelEnd"}));
    EXPECT_EQ(engine::PlayerPrefs::getString("LevelEnd"), "complete");
}

TEST(TriggerChecking, TheSeaLineTurnsSharksAwayAndIgnoresThePlayer) {
    ChainWorld w;
    w.enter(w.sea, "Visitor");
    w.enter(w.sea, "horse");
    EXPECT_TRUE(w.shown("SeaTriggers/marker"));
    EXPECT_EQ(SurvivalWorld::traced("sharksssss"), 0);
    w.enter(w.sea, "shark");
    EXPECT_EQ(SurvivalWorld::traced("sharksssss"), 1);
    // Longer than the wait that completes the chain above, so an empty load list shows that the
    // sea line does not end the level.
    w.run(6);
    EXPECT_TRUE(w.loads.empty());
}

TEST(TriggerChecking, ItsMessageGoesToTheTopStripAndOptionallyToTheObjectiveStrip) {
    for (bool atStart : {false, true}) {
        ChainWorld w;
        engine::GameObject* o = w.rt.scene().createObject("Third");
        auto* c = o->addComponent<TriggerChecking>();
        c->Game_Controller = w.controller;
        c->msg = "Ride to the hill";
        c->isShowMsgAt_Start = atStart;
        c->msgDelay_Time = 1;
        w.rt.frame();
        EXPECT_EQ(w.get<engine::Text>("UI/General/Top")->text, "Ride to the hill");
        w.run(1.05);
        // By 1.05 s the one-second delay has passed, so the strip's state depends on the flag
        // alone.
        EXPECT_EQ(w.shown("UI/Strip"), atStart);
    }
}
