#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
using M = AnimatorConditionMode;
using PT = AnimatorParameterType;

std::shared_ptr<AnimatorController> locomotion() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Player";
    c->parameters = {{"Speed", PT::Float, {}}, {"attack", PT::Bool, {}}, {"die", PT::Trigger, {}}, {"SwingCount", PT::Int, 0}};
    c->states = {{"Idle", nullptr, 1.0f, 1.0f, true},
                 {"Walk", nullptr, 1.0f, 1.0f, true},
                 {"Attack", nullptr, 0.5f, 1.0f, false},
                 {"Die", nullptr, 2.0f, 1.0f, false}};
    c->transitions = {
        {"Idle", "Walk", {{"Speed", M::Greater, 0.1f}}},
        {"Walk", "Idle", {{"Speed", M::Less, 0.1f}}},
        {"Idle", "Attack", {{"attack", M::If, 0}}},
        {"Attack", "Idle", {}, true, 1.0f},
        {"Any", "Die", {{"die", M::If, 0}}},
    };
    return c;
}
}  // namespace

TEST(Animator, ParametersDriveTransitionsAndTriggersAreConsumed) {
    Runtime rt;
    auto* a = rt.scene().createObject("Player_")->addComponent<Animator>();
    a->setController(locomotion());
    EXPECT_TRUE(a->controller()->validate().empty());
    EXPECT_EQ(a->currentState(), "Idle");
    a->setFloat("Speed", 0.5f);
    rt.frame();
    EXPECT_EQ(a->currentState(), "Walk");
    a->setFloat("Speed", 0);
    a->setBool("attack", true);
    rt.frame();
    rt.frame();
    EXPECT_EQ(a->currentState(), "Attack");
    a->setBool("attack", false);
    rt.frames(31);  // past the attack's exit time of 0.5 s
    EXPECT_EQ(a->currentState(), "Idle");

    a->setTrigger("die");
    EXPECT_EQ(a->parameter("die").asBool(), true);
    rt.frame();
    EXPECT_EQ(a->currentState(), "Die");
    EXPECT_EQ(a->parameter("die").asBool(), false);
    rt.frames(5);
    EXPECT_EQ(a->currentState(), "Die");  // consumed: the Any transition does not restart it
    EXPECT_NEAR(a->normalizedTime(), 5.0f / 60.0f / 2.0f, 1e-4f);
}

TEST(Animator, DisabledAnimatorHoldsItsStateButKeepsParameters) {
    Runtime rt;
    auto* a = rt.scene().createObject("p")->addComponent<Animator>();
    a->setController(locomotion());
    a->setEnabled(false);
    a->setTrigger("die");
    rt.frames(3);
    EXPECT_EQ(a->currentState(), "Idle");
    a->setEnabled(true);
    rt.frame();
    EXPECT_EQ(a->currentState(), "Die");
}

TEST(Animator, GenericParameterAccess) {
    Runtime rt;
    auto* bare = rt.scene().createObject("horse")->addComponent<Animator>();
    bare->setFloat("Speed", 0.25f);
    bare->setBool("Running", true);
    EXPECT_EQ(bare->getFloat("Speed"), 0.25f);
    EXPECT_EQ(bare->parameter("Running").toString(), "True");
    EXPECT_TRUE(bare->parameter("Strafe").isNull());

    auto* a = rt.scene().createObject("p")->addComponent<Animator>();
    a->setController(locomotion());
    std::string error;
    EXPECT_TRUE(a->setParameter("SwingCount", 3, &error));
    EXPECT_EQ(a->getInteger("SwingCount"), 3);
    EXPECT_TRUE(a->setParameter("Speed", 2, &error));
    EXPECT_EQ(a->parameter("Speed").kind(), ValueKind::Float);
    EXPECT_FALSE(a->setParameter("attack", 1.5f, &error));
    EXPECT_EQ(error, "parameter 'attack' is a Bool; '1.5' does not fit");
    EXPECT_FALSE(a->setParameter("Fly", true, &error));
    a->setBool("Speed", true);  // wrong type: ignored with a warning
    EXPECT_EQ(a->getFloat("Speed"), 2.0f);
}
