/*
 * Records the hook calls and sequence steps a Runtime makes and compares them, in order, with
 * expected lists. Probe writes its hooks into one global list, which take() reads and empties,
 * while the other components keep marks in their own fields or in a counter of the test. Tests
 * move time on with frame() or frames() and change objects between frames or from inside a Probe's
 * update. This shows which changes act at once, which wait for a later point, and what ends a
 * waiting sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
// Shared by the tests and not reset between them, so a test empties it before its first
// comparison.
std::vector<std::string> g_calls;

class Probe : public Component {
public:
    std::string label;
    // Runs after the update has been recorded, so whatever it causes appears in the list behind
    // this probe's own update.
    std::function<void(Probe&)> onUpdate;
    void awake() override { g_calls.push_back(label + ".awake"); }
    void onEnable() override { g_calls.push_back(label + ".onEnable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    void update() override {
        g_calls.push_back(label + ".update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { g_calls.push_back(label + ".lateUpdate"); }
    void onDisable() override { g_calls.push_back(label + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(label + ".onDestroy"); }
};

Probe* addProbe(Scene& s, const std::string& label, GameObject** out = nullptr) {
    GameObject* go = s.createObject(label);
    auto* p = go->addComponent<Probe>();
    // On a live scene awake and onEnable have already run inside addComponent(), so their entries
    // were made without this label. Tests using this helper drop them with take().
    p->label = label;
    if (out) *out = go;
    return p;
}

std::vector<std::string> take() {
    auto v = std::move(g_calls);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    g_calls.clear();
    return v;
}

using V = std::vector<std::string>;
}  // namespace

TEST(Lifecycle, HooksRunInFrameOrder) {
    Runtime rt;
    g_calls.clear();
    GameObject* go = rt.scene().createObject("a");
    auto* p = go->addComponent<Probe>();  // awake and onEnable at once on a live scene
    p->label = "a";
    g_calls.clear();
    rt.frame();
    EXPECT_EQ(take(), (V{"a.start", "a.update", "a.lateUpdate"}));
    rt.frame();
    EXPECT_EQ(take(), (V{"a.update", "a.lateUpdate"}));
}

TEST(Lifecycle, ShownDuringFrameStartsNextFrame) {
    Runtime rt;
    GameObject* bObj = nullptr;
    Probe* a = addProbe(rt.scene(), "a");
    Probe* b = addProbe(rt.scene(), "b", &bObj);
    bObj->setActive(false);
    rt.frame();
    take();
    a->onUpdate = [&](Probe&) { bObj->setActive(true); };
    rt.frame();
    // b's onEnable runs inside a's update; b starts only in the next frame.
    EXPECT_EQ(take(), (V{"a.update", "b.onEnable", "a.lateUpdate"}));
    a->onUpdate = nullptr;
    rt.frame();
    // The frame goes hook by hook, not object by object: b's pending start comes before any
    // update, and both updates come before the first lateUpdate.
    EXPECT_EQ(take(), (V{"b.start", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"}));
    (void)b;
}

TEST(Lifecycle, DisableInsideAnotherHookSkipsLaterCalls) {
    Runtime rt;
    Probe* a = addProbe(rt.scene(), "a");
    Probe* b = addProbe(rt.scene(), "b");
    rt.frame();
    take();
    a->onUpdate = [&](Probe&) { b->setEnabled(false); };
    rt.frame();
    // onDisable runs inside a's update, and b then gets neither the update nor the lateUpdate
    // still ahead in this frame.
    EXPECT_EQ(take(), (V{"a.update", "b.onDisable", "a.lateUpdate"}));
}

TEST(Lifecycle, DestroyedObjectsAreNeverCalledAgain) {
    Runtime rt;
    GameObject* bObj = nullptr;
    Probe* a = addProbe(rt.scene(), "a");
    addProbe(rt.scene(), "b", &bObj);
    rt.frame();
    take();
    Ref<GameObject> ref(bObj);
    a->onUpdate = [&](Probe&) { GameObject::destroy(bObj); };
    rt.frame();
    // Destruction is put off, unlike disabling: b's onDisable and onDestroy come after lateUpdate.
    // Its update is skipped all the same, although the object still existed at that point.
    EXPECT_EQ(take(), (V{"a.update", "a.lateUpdate", "b.onDisable", "b.onDestroy"}));
    EXPECT_FALSE(ref);
    a->onUpdate = nullptr;
    rt.frame();
    EXPECT_EQ(take(), (V{"a.update", "a.lateUpdate"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstShown) {
    Runtime rt;
    take();
    Scene& s = rt.scene();
    // The last argument builds the object dormant, so no hook runs until wake() is called.
    GameObject* parent = s.createObject("p", nullptr, true);
    parent->setActive(false);
    GameObject* child = s.createObject("c", parent->transform(), true);
    auto* p = child->addComponent<Probe>();
    p->label = "c";
    // Waking an inactive parent runs no hook on the child. Its awake waits for the first
    // setActive(true), and later activations bring onEnable alone.
    s.wake(parent);
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (V{"c.awake", "c.onEnable"}));
    parent->setActive(false);
    EXPECT_EQ(take(), (V{"c.onDisable"}));
    parent->setActive(true);
    EXPECT_EQ(take(), (V{"c.onEnable"}));
}

namespace {
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    // name is taken by value because a coroutine copies such parameters into its own state; a
    // reference to the caller's temporary would dangle after the first wait.
    Sequence run(std::string name, float d) {
        log.push_back(name + ":begin@" + std::to_string(Time::frameCount()));
        co_await wait(d);
        log.push_back(name + ":end@" + std::to_string(Time::frameCount()));
    }
};
}  // namespace

TEST(Sequences, WaitsResumeInFrameOfDueTimeInStartOrder) {
    Runtime rt;
    rt.clock().fixedFrameTime = 0.1;
    auto* s = rt.scene().createObject("s")->addComponent<Sequencer>();
    rt.frame();  // frame 1, t = 0.1
    // Started at t = 0.1, so a 0.3 s wait is due at 0.4, which is frame 4.
    s->startSequence(s->run("a", 0.3f));
    s->startSequence(s->run("b", 0.0f));
    s->startSequence(s->run("c", 0.3f));
    EXPECT_EQ(s->log, (V{"a:begin@1", "b:begin@1", "c:begin@1"}));
    rt.frame();  // t = 0.2: b (0 s) resumes the next frame, never the same one
    rt.frame();
    rt.frame();  // t = 0.4: a and c due, a first
    EXPECT_EQ(s->log, (V{"a:begin@1", "b:begin@1", "c:begin@1", "b:end@2", "a:end@4", "c:end@4"}));
}

TEST(Sequences, PauseHoldsDeactivationEndsDisableDoesNot) {
    Runtime rt;
    auto* s = rt.scene().createObject("s")->addComponent<Sequencer>();
    rt.frame();
    s->startSequence(s->run("a", 0.05f));
    Time::setTimeScale(0);
    rt.frames(10);
    // The one entry is a's begin: with a time scale of 0, ten frames do not bring its wait any
    // nearer to its end.
    EXPECT_EQ(s->log.size(), 1u);
    Time::setTimeScale(1);
    s->setEnabled(false);
    rt.frames(4);
    EXPECT_EQ(s->log.size(), 2u);  // disabling the component alone does not end it
    s->setEnabled(true);
    s->startSequence(s->run("b", 0.05f));
    // Deactivating ends b for good, and activating again does not revive it. The three entries are
    // a's begin and end and b's begin.
    s->gameObject()->setActive(false);
    s->gameObject()->setActive(true);
    rt.frames(10);
    EXPECT_EQ(s->log.size(), 3u);  // ended by the deactivation
}

namespace {
class Waiter : public Component {
public:
    int stage = 0;
    bool flag = false;
    Sequence run() {
        stage = 1;
        // The condition is checked as frames pass, not when flag is set, so stage 2 is reached in
        // the next frame() call and stage 3 in the one after.
        co_await until([this] { return flag; });
        stage = 2;
        co_await nextFrame();
        stage = 3;
    }
};
}  // namespace

TEST(Sequences, UntilNextFrameAndScheduledCalls) {
    Runtime rt;
    auto* w = rt.scene().createObject("w")->addComponent<Waiter>();
    rt.frame();
    w->startSequence(w->run());
    EXPECT_EQ(w->stage, 1);  // ran at once up to its first wait
    rt.frames(3);
    EXPECT_EQ(w->stage, 1);
    w->flag = true;
    rt.frame();
    EXPECT_EQ(w->stage, 2);
    rt.frame();
    EXPECT_EQ(w->stage, 3);

    int calls = 0;
    // At 0.25 s a frame, three frames make 0.75 s and the fourth reaches the 1.0 s delay.
    rt.clock().fixedFrameTime = 0.25;
    w->invoke([&] { ++calls; }, 1.0f);
    rt.frames(3);
    EXPECT_EQ(calls, 0);
    rt.frame();
    EXPECT_EQ(calls, 1);
    w->invoke([&] { ++calls; }, 1.0f);
    // Cancels calls made with invoke() too, so the count stays at 1 after four more frames.
    w->stopAllSequences();
    rt.frames(4);
    EXPECT_EQ(calls, 1);
}

TEST(Sequences, SceneLoadEndsSequencesOfTheOldScene) {
    Runtime rt;
    auto* s = rt.scene().createObject("s")->addComponent<Sequencer>();
    rt.frame();
    int scheduled = 0;
    s->startSequence(s->run("a", 0.1f));
    rt.scheduler().schedule([&] { ++scheduled; }, 0.1f, {}, &rt.scene());
    // One entry is the sequence, the other the plain scheduled call that was given the scene;
    // replacing the scene must drop both.
    EXPECT_EQ(rt.scheduler().liveCount(), 2u);
    rt.setScene(std::make_unique<Scene>("next"));
    EXPECT_EQ(rt.scheduler().liveCount(), 0u);
    rt.frames(20);
    EXPECT_EQ(scheduled, 0);
}

namespace {
class QuitProbe : public Component {
public:
    // Points to a counter in the test and is followed without a check, so it must be set before
    // the runtime quits.
    int* quits = nullptr;
    void onApplicationQuit() override { ++*quits; }
};
}  // namespace

TEST(Lifecycle, CleanQuitReachesComponentsOfBothScenes) {
    int quits = 0;
    Runtime rt;
    rt.scene().createObject("a")->addComponent<QuitProbe>()->quits = &quits;
    GameObject* keep = rt.scene().createObject("b");
    keep->addComponent<QuitProbe>()->quits = &quits;
    GameObject::dontDestroyOnLoad(keep);
    rt.frame();
    rt.quit();
    EXPECT_EQ(quits, 2);
}

namespace {
// Builds objects from its frame hook, as a viewer instantiating the next template does.
class Builder : public Component {
public:
    void update() override {
        for (int i = 0; i < 64; ++i) gameObject()->scene()->createObject("made")->addComponent<Probe>();
    }
};
}  // namespace
REGISTER_CLASS(Builder, engine::Component) {}

// Found by fuzzing the console: objects made inside a frame hook once moved the list the
// pass was walking. The pass goes on, and the new components run from the next frame.
TEST(Lifecycle, ObjectsMadeInAFrameHookDoNotDisturbThePass) {
    Runtime rt;
    for (int i = 0; i < 4; ++i) rt.scene().createObject("builder")->addComponent<Builder>();
    rt.frame();
    rt.frame();
    // Both frames run the update of the 4 builders, each making 64 objects: 2 * 4 * 64 = 512. A
    // smaller number would mean that a pass broke off early.
    EXPECT_EQ(rt.scene().findObjectsOfType<Probe>().size(), 2u * 4 * 64);
}
