#include <gtest/gtest.h>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {
using Log = std::vector<std::string>;

// A trigger volume at the origin and a visitor sphere three units to its left; both record.
struct Scene2 {
    BoxCollider* volume;
    SphereCollider* visitor;
    Scene2() {
        Recorder::take();
        volume = box("volume", {0, 0, 0}, {2, 2, 2}, true);
        volume->gameObject()->addComponent<Recorder>();
        visitor = sphere("visitor", {-3, 0, 0}, 0.5f);
        visitor->gameObject()->addComponent<Recorder>();
    }
    void put(float x) { visitor->transform()->setPosition({x, 0, 0}); }
};

// One physics step per frame.
void step(Runtime& rt) {
    rt.clock().fixedFrameTime = 0.02;
    rt.frame();
}
}  // namespace

TEST(Triggers, EnterStaysEveryStepThenExitBothSides) {
    Runtime rt;
    Scene2 s;
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());
    s.put(-1.2f);  // overlapping the volume's face at x = -1
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:visitor", "visitor:enter:volume"}));
    step(rt);
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:stay:visitor", "visitor:stay:volume", "volume:stay:visitor",
                                     "visitor:stay:volume"}));
    s.put(-1.6f);  // just apart
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:exit:visitor", "visitor:exit:volume"}));
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());
}

TEST(Triggers, NoStepNoReport) {
    Runtime rt;
    Scene2 s;
    s.put(0);
    rt.clock().timeScale = 0;
    rt.frames(5);
    EXPECT_TRUE(Recorder::take().empty());
    rt.clock().timeScale = 1;
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:visitor", "visitor:enter:volume"}));
}

// Leaving by deactivation: the trigger hears at once; the deactivated side hears nothing.
TEST(Triggers, ColliderDisabledInsideReportsExitToTheTriggerOnly) {
    Runtime rt;
    Scene2 s;
    s.put(0);
    step(rt);
    Recorder::take();
    s.visitor->setEnabled(false);
    EXPECT_EQ(Recorder::take(), (Log{"volume:exit:visitor"}));
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());
    s.visitor->setEnabled(true);
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:visitor", "visitor:enter:volume"}));
}

TEST(Triggers, ObjectHiddenInsideReportsExitToTheTriggerOnly) {
    Runtime rt;
    Scene2 s;
    s.put(0);
    step(rt);
    Recorder::take();
    s.visitor->gameObject()->setActive(false);
    EXPECT_EQ(Recorder::take(), (Log{"volume:exit:visitor"}));
    step(rt);
    s.visitor->gameObject()->setActive(true);
    EXPECT_TRUE(Recorder::take().empty());
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:visitor", "visitor:enter:volume"}));
}

// A doorway hidden while the player stands in it does not tell the player it left.
TEST(Triggers, HiddenTriggerTellsNobody) {
    Runtime rt;
    Scene2 s;
    s.put(0);
    step(rt);
    Recorder::take();
    s.volume->gameObject()->setActive(false);
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());
}

TEST(Triggers, DestroyedInsideReportsExitAtTheNextStep) {
    Runtime rt;
    Scene2 s;
    s.put(0);
    step(rt);
    Recorder::take();
    GameObject::destroy(s.visitor->gameObject());
    EXPECT_TRUE(Recorder::take().empty());
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:exit:visitor"}));
}

// Hooks may change the world: here the volume hides its visitor on entry.
TEST(Triggers, HooksMayDeactivateWhatTheyAreTold) {
    struct Hider : Component {
        void onTriggerEnter(Collider& c) override { c.gameObject()->setActive(false); }
    };
    Runtime rt;
    Scene2 s;
    s.volume->gameObject()->addComponent<Hider>();
    s.put(0);
    step(rt);
    // The volume's recorder heard the enter before the hider ran, then the exit from the
    // hiding; the hidden visitor heard nothing of its own enter.
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:visitor", "volume:exit:visitor"}));
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());
}

TEST(Triggers, ReachTheRigidBodysObjectAndSkipTheirOwnBody) {
    Runtime rt;
    Recorder::take();
    GameObject* player = object("player", {0, 0, 0});
    player->addComponent<Recorder>();
    auto* mover = player->addComponent<CharacterMover>();
    (void)mover;
    // The player's own trigger sits inside the mover's capsule: no pair with its own body.
    auto* sense = object("sense", {0, 0, 0}, player->transform())->addComponent<SphereCollider>();
    sense->isTrigger = true;
    sense->gameObject()->addComponent<Recorder>();
    GameObject* crate = object("crate", {5, 0, 0});
    crate->addComponent<Recorder>();
    auto* rb = crate->addComponent<RigidBody>();
    rb->isKinematic = true;
    object("part", {5, 0, 0}, crate->transform())->addComponent<BoxCollider>();
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());
    crate->transform()->setPosition({0.5f, 0, 0});
    step(rt);
    // The crate's part touches the player's trigger (the mover and the part are both solid,
    // so they make no pair); the crate's object hears for its part.
    EXPECT_EQ(Recorder::take(), (Log{"sense:enter:part", "crate:enter:sense"}));
}

// Nothing moves, yet the answer changes: a trigger's memory of the last step must not hide a
// shape that grew into it, shrank out of it, or came back after being switched off.
TEST(Triggers, StillPairsFollowChangesOfShapeAndPresence) {
    Runtime rt;
    Scene2 s;
    BoxCollider* wall = box("wall", {3, 0, 0}, {1, 1, 1});
    wall->gameObject()->addComponent<Recorder>();
    step(rt);
    step(rt);
    EXPECT_TRUE(Recorder::take().empty());

    wall->setSize({5, 1, 1});  // its face now at x = 0.5, inside the volume
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:wall", "wall:enter:volume"}));
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:stay:wall", "wall:stay:volume"}));

    wall->setEnabled(false);
    EXPECT_EQ(Recorder::take(), (Log{"volume:exit:wall"}));
    step(rt);
    wall->setEnabled(true);
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:enter:wall", "wall:enter:volume"}));

    wall->setSize({1, 1, 1});
    step(rt);
    EXPECT_EQ(Recorder::take(), (Log{"volume:exit:wall", "wall:exit:volume"}));

    s.volume->setSize({6, 2, 2});  // the volume itself grows over the wall and the visitor
    step(rt);
    EXPECT_EQ(Recorder::take(),
              (Log{"volume:enter:visitor", "visitor:enter:volume", "volume:enter:wall", "wall:enter:volume"}));
}
