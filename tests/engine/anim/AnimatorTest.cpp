/*
 * Runs Animator state machines frame by frame and checks the state reached, the parameters left
 * behind, the root motion and the behaviour callbacks. The helpers build states and transitions,
 * and locomotion() joins them into a new controller that a test may alter before passing it to
 * setController. Parameter changes act on the next frame, so the tests set a value, run frames and
 * then read the result.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
using M = AnimatorConditionMode;
using PT = AnimatorParameterType;

AnimatorState state(std::string name, float length, bool loop) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    return s;
}

// A negative exit time means the transition has none and depends on its conditions alone; 0
// already counts as an exit time. The value is in lengths of the source state, so 1.0 on the 0.5 s
// Attack means 0.5 s.
AnimatorTransition transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              float exitTime = -1) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = exitTime >= 0;
    t.exitTime = exitTime;
    return t;
}

// Tests rely on the order here: states[1] is Walk and states[2] is Attack, and the five
// transitions put the first one a test appends at index 5. Walk moves at 1 unit/s sideways and 2
// forward and turns 90 degrees/s, each multiplied by its named parameter, so it stands still while
// those are 0.
std::shared_ptr<AnimatorController> locomotion() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Player";
    c->parameters = {{"Speed", PT::Float, {}},      {"Strafe", PT::Float, {}}, {"mouseX", PT::Float, {}},
                     {"attack", PT::Bool, {}},      {"die", PT::Trigger, {}},  {"SwingCount", PT::Int, 0}};
    AnimatorState walk = state("Walk", 1.0f, true);
    walk.rootVelocity = {1, 0, 2};
    walk.rootTurn = 90;
    walk.xParameter = "Strafe";
    walk.zParameter = "Speed";
    walk.turnParameter = "mouseX";
    c->states = {state("Idle", 1.0f, true), walk, state("Attack", 0.5f, false), state("Die", 2.0f, false)};
    c->transitions = {
        transition("Idle", "Walk", {{"Speed", M::Greater, 0.1f}}),
        transition("Walk", "Idle", {{"Speed", M::Less, 0.1f}}),
        transition("Idle", "Attack", {{"attack", M::If, 0}}),
        transition("Attack", "Idle", {}, 1.0f),
        transition("Any", "Die", {{"die", M::If, 0}}),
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
    // Two frames for two hops: Walk to Idle because Speed is below 0.1, then Idle to Attack.
    rt.frame();
    rt.frame();
    EXPECT_EQ(a->currentState(), "Attack");
    // Cleared first, or Idle would go straight back to Attack once the swing has ended.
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
    // The frame that entered Die left its time at 0, so just the five later frames count: 5/60 s
    // of a 2 s state, about 0.042.
    EXPECT_NEAR(a->normalizedTime(), 5.0f / 60.0f / 2.0f, 1e-4f);
}

TEST(Animator, DisabledAnimatorHoldsItsStateButKeepsParameters) {
    Runtime rt;
    auto* a = rt.scene().createObject("p")->addComponent<Animator>();
    a->setController(locomotion());
    a->setEnabled(false);
    // No transition is evaluated while disabled, so the trigger stays set and fires on the first
    // frame after enabling.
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
    // Without a controller there are no declared types: a set creates the parameter, and a name
    // never set reads as null.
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
    // A whole number is accepted for a Float parameter and stored as a Float. Values that do not
    // fit the declared type, and undeclared names, are refused with false.
    EXPECT_TRUE(a->setParameter("Speed", 2, &error));
    EXPECT_EQ(a->parameter("Speed").kind(), ValueKind::Float);
    EXPECT_FALSE(a->setParameter("attack", 1.5f, &error));
    EXPECT_EQ(error, "parameter 'attack' is a Bool; '1.5' does not fit");
    EXPECT_FALSE(a->setParameter("Fly", true, &error));
    a->setBool("Speed", true);  // wrong type: ignored with a warning
    EXPECT_EQ(a->getFloat("Speed"), 2.0f);
}

TEST(Animator, RootMotionMovesAlongTheObjectsHeadingScaledByParameters) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("Player_");
    go->transform()->setEulerAngles({0, 90, 0});  // facing +x
    auto* a = go->addComponent<Animator>();
    a->setController(locomotion());
    a->setFloat("Speed", 0.5f);
    // Root motion is switched on after this frame, so exactly the 60 frames that follow move the
    // object.
    rt.frame();  // Idle -> Walk
    a->applyRootMotion = true;
    rt.frames(60);
    Vector3 p = go->transform()->position();
    // Strafe is 0, which removes the sideways part. The forward part, 2 * 0.5, points along world
    // x because of the 90 degree heading.
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);  // 2 units/s at half speed for one second
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(a->velocity().x, 1.0f, 1e-4f);

    a->setFloat("mouseX", 1);
    a->applyRootMotion = false;  // motion is still measured, not applied
    rt.frames(60);
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
    a->applyRootMotion = true;
    rt.frames(60);
    // One second at 90 degrees/s with mouseX at 1 takes the heading from 90 to 180. The second run
    // with motion off left no turn behind to catch up on.
    EXPECT_NEAR(go->transform()->eulerAngles().y, 180.0f, 1e-2f);
}

TEST(Animator, AStateWithoutRootMotionOfItsOwnTakesItsClips) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("Walker");
    auto* a = go->addComponent<Animator>();
    auto stride = std::make_shared<AnimationClip>();
    stride->name = "stride";
    stride->length = 1;
    stride->rootVelocity = {0, 0, 1.5f};
    stride->rootTurn = 30;
    auto c = locomotion();
    // Zero velocity and zero turn are what count as having no root motion, so both are cleared for
    // the clip's values to be used.
    c->states[1].rootVelocity = {};
    c->states[1].rootTurn = 0;
    c->states[1].clip = stride;
    c->states[2].clip = stride;  // its own motion wins over the clip's
    c->states[2].rootVelocity = {0, 0, -1};
    a->setController(c);
    a->setFloat("Speed", 1);
    a->applyRootMotion = true;
    rt.frame();  // Idle -> Walk
    rt.frames(60);
    EXPECT_NEAR(go->transform()->position().z, 1.5f, 1e-3f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 0.0f, 1e-3f);  // the turn is scaled by mouseX, 0
    a->play("Attack");
    rt.frames(15);
    // Attack names no scaling parameters, so its -1 applies in full: 15 frames take 0.25 off the
    // 1.5 reached. They also end before the 0.5 s exit back to Idle.
    EXPECT_NEAR(go->transform()->position().z, 1.25f, 1e-3f);
}

namespace {
// A global because the controller names the behaviour by text and the test holds no pointer to the
// instance. It has to be cleared before each use.
std::vector<std::string> g_stateCalls;

class HideOnExitProbe : public StateBehaviour {
public:
    void onStateEnter(Animator&, const AnimatorState& s) override { g_stateCalls.push_back("enter " + s.name); }
    void onStateExit(Animator& a, const AnimatorState& s) override {
        g_stateCalls.push_back("exit " + s.name);
        // Deactivates the animator's own object from inside its callback, which the animator must
        // survive in the middle of a transition.
        a.gameObject()->setActive(false);
    }
};
REGISTER_STATE_BEHAVIOUR(HideOnExitProbe);
}  // namespace

TEST(Animator, StateBehavioursHearEnterAndExit) {
    Runtime rt;
    auto c = std::make_shared<AnimatorController>();
    // Starts true so that Opened holds until the test sets it to false.
    c->parameters = {{"Open", PT::Bool, true}};
    AnimatorState closing = state("Closing", 0.5f, false);
    closing.behaviours = {"HideOnExitProbe"};
    c->states = {state("Opened", 1.0f, true), closing, state("Closed", 1.0f, false)};
    c->transitions = {transition("Opened", "Closing", {{"Open", M::IfNot, 0}}), transition("Closing", "Closed", {}, 1.0f)};
    ASSERT_TRUE(c->validate().empty());
    GameObject* dialog = rt.scene().createObject("Dialog");
    auto* a = dialog->addComponent<Animator>();
    a->setController(c);
    g_stateCalls.clear();
    a->setBool("Open", false);
    rt.frames(2);
    EXPECT_EQ(g_stateCalls, (std::vector<std::string>{"enter Closing"}));
    // With the frame already spent in Closing this makes 31/60 s, just past its 0.5 s length.
    rt.frames(30);
    EXPECT_EQ(g_stateCalls, (std::vector<std::string>{"enter Closing", "exit Closing"}));
    EXPECT_FALSE(dialog->activeSelf());
}

// Expects validate() to report everything it finds instead of stopping at the first: states, then
// the default state, then transitions by index. The first appended transition has two faults and
// gives two messages.
TEST(Animator, ControllerProblemsAreNamed) {
    auto c = locomotion();
    c->states[1].zParameter = "attack";
    c->states[2].behaviours = {"NoSuchBehaviour"};
    c->transitions.push_back(transition("Walk", "Fly", {{"Speed", M::Equals, 1}}));
    c->transitions.push_back(transition("Idle", "Walk", {{"die", M::IfNot, 0}}));
    c->transitions.push_back(transition("Idle", "Walk", {}));
    c->defaultState = "Sleep";
    EXPECT_EQ(c->validate(), (std::vector<std::string>{
                                 "state 'Walk': root motion parameter 'attack' is not a number parameter",
                                 "state 'Attack': unknown state behaviour 'NoSuchBehaviour'",
                                 "default state 'Sleep' does not exist",
                                 "transitions[5]: to state 'Fly' does not exist",
                                 "transitions[5]: condition Equals does not fit Float parameter 'Speed'",
                                 "transitions[6]: condition IfNot does not fit Trigger parameter 'die'",
                                 "transitions[7]: has neither a condition nor an exit time",
                             }));
}
