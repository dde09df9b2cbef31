/*
 * Tests ClipPlayer as a clock for clips: where wrapping puts the time, when playing ends, how a
 * cross fade hands over and which events fire. Apart from the test that follows game time, no
 * frames are run and advance() moves the clips by exact amounts. Events reach EventProbe by
 * operation name and are gathered in g_heard, which is cleared before each sequence.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
std::shared_ptr<AnimationClip> makeClip(const std::string& name, float length, WrapMode mode = WrapMode::Default) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = mode;
    return c;
}

std::vector<std::string> g_heard;

class EventProbe : public Component {
public:
    // The argument is the text stored with the event, so the record shows which event fired.
    void step(std::string what) { g_heard.push_back(what); }
};
}  // namespace

REGISTER_CLASS(EventProbe, engine::Component) { op("step", &EventProbe::step); }

TEST(ClipPlayer, WrapModesAtAndPastTheEnd) {
    struct Case {
        WrapMode mode;
        float played;  // seconds, clip length 1
        float time;
        bool playing;
    };
    // Once rewinds to 0 and stops on reaching the end. PingPong repeats every 2 s: 1.25 is on the
    // way back at 0.75, and 2.5 is on the way up again at 0.5. ClampForever stays at the end and
    // still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 0.5f, true},         {WrapMode::Once, 1.0f, 0.0f, false},
        {WrapMode::Once, 1.5f, 0.0f, false},        {WrapMode::Loop, 1.0f, 0.0f, true},
        {WrapMode::Loop, 2.25f, 0.25f, true},       {WrapMode::PingPong, 1.0f, 1.0f, true},
        {WrapMode::PingPong, 1.25f, 0.75f, true},   {WrapMode::PingPong, 2.5f, 0.5f, true},
        {WrapMode::ClampForever, 1.0f, 1.0f, true}, {WrapMode::ClampForever, 7.0f, 1.0f, true},
    };
    Runtime rt;
    for (const Case& c : cases) {
        auto* p = rt.scene().createObject("p")->addComponent<ClipPlayer>();
        p->addClip(makeClip("swing", 1.0f), "swing");
        p->setWrapMode("swing", c.mode);
        ASSERT_TRUE(p->play("swing"));
        // Two steps, so wrapping is seen across a step boundary too.
        p->advance(c.played / 2);
        p->advance(c.played / 2);
        const char* name = EnumNames<WrapMode>::names()[static_cast<size_t>(c.mode)].c_str();
        EXPECT_FLOAT_EQ(p->state("swing")->time(), c.time) << name << " after " << c.played;
        EXPECT_EQ(p->isPlaying("swing"), c.playing) << name << " after " << c.played;
        EXPECT_EQ(p->isPlaying(), c.playing) << name << " after " << c.played;
    }
}

TEST(ClipPlayer, DefaultClipPlaysOnShowAndFollowsGameTimeAtItsSpeed) {
    Runtime rt;
    GameObject* fade = rt.scene().createObject("Fade");
    // Hidden while it is set up, so that showing it is what starts the default clip.
    fade->setActive(false);
    auto* p = fade->addComponent<ClipPlayer>();
    p->clip = makeClip("fadeAnimation", 1.0f);
    p->setSpeed("fadeAnimation", 0.5f);
    fade->setActive(true);
    EXPECT_TRUE(p->isPlaying("fadeAnimation"));
    rt.frames(60);  // one second of game time at half speed
    EXPECT_NEAR(p->timeOf("fadeAnimation"), 0.5f, 1e-4f);
    // The time scale is static and not tied to this player; it is set back to 1 below so that the
    // clip can finish.
    Time::setTimeScale(0);
    rt.frames(600);
    EXPECT_NEAR(p->timeOf("fadeAnimation"), 0.5f, 1e-4f);
    Time::setTimeScale(1);
    // At half speed the remaining 0.5 s needs 60 frames; the extra one carries the clip past its
    // end despite rounding.
    rt.frames(61);
    EXPECT_FALSE(p->isPlaying());
}

TEST(ClipPlayer, CrossFadeHandsOverWithinTheFadeLength) {
    Runtime rt;
    auto* p = rt.scene().createObject("chest")->addComponent<ClipPlayer>();
    p->playAutomatically = false;
    // The idle clip loops, so when it stops below, the fade has stopped it and not its own end.
    p->clips = {makeClip("chestIdle", 2.0f, WrapMode::Loop), makeClip("chestOpen", 1.0f)};
    p->setWrapMode("chestOpen", WrapMode::ClampForever);
    p->play("chestIdle");
    p->crossFade("chestOpen", 0.5f);
    p->advance(0.25f);
    EXPECT_TRUE(p->isPlaying("chestIdle"));
    // Halfway through the 0.5 s fade the new clip has half the weight.
    EXPECT_FLOAT_EQ(p->state("chestOpen")->weight(), 0.5f);
    p->advance(0.25f);
    EXPECT_FALSE(p->isPlaying("chestIdle"));
    p->advance(5.0f);
    EXPECT_TRUE(p->isPlaying("chestOpen"));
    EXPECT_FLOAT_EQ(p->state("chestOpen")->time(), 1.0f);
    EXPECT_FALSE(p->play("missing"));
}

TEST(ClipPlayer, EventsFireOncePerPassInPlayOrder) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("player");
    go->addComponent<EventProbe>();
    auto* p = go->addComponent<ClipPlayer>();
    auto walk = makeClip("walk", 1.0f, WrapMode::Loop);
    // Listed out of time order on purpose: events have to fire by time and not by position in the
    // list.
    walk->events = {{0.5f, "step", "right"}, {0.0f, "step", "left"}};
    p->clip = walk;
    auto bounce = makeClip("bounce", 1.0f, WrapMode::PingPong);
    bounce->events = {{1.0f, "step", "top"}, {0.0f, "step", "bottom"}};
    p->addClip(bounce, "bounce");

    g_heard.clear();
    p->play("walk");
    // Both ends of this step count: the event at 0, where play began, and the one at 0.5, where
    // the step lands. The next step starts at 0.5 and must not fire that event again.
    p->advance(0.5f);
    p->advance(1.0f);  // through the loop point
    EXPECT_EQ(g_heard, (std::vector<std::string>{"left", "right", "left", "right"}));

    g_heard.clear();
    p->play("bounce");
    p->advance(0.6f);
    // Played time goes from 0.6 to 1.6, passing the top at 1.0 once. The last step lands on 2.0,
    // which is clip time 0 again.
    p->advance(1.0f);  // through the turning point at the top
    p->advance(0.4f);  // down to the bottom
    EXPECT_EQ(g_heard, (std::vector<std::string>{"bottom", "top", "bottom"}));
}
