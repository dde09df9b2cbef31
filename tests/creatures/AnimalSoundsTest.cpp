/*
 * Checks when AnimalSounds calls and which clips it picks, by counting plays in the audio log. Dog
 * builds a one-animal scene with clips named bark0, bark1 and so on, and the tests advance it
 * frame by frame. Clip 0 is expected never to play as a call.
 */
#include "creatures/AnimalSounds.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"

namespace {
struct Dog {
    engine::Runtime rt;
    AnimalSounds* calls = nullptr;
    explicit Dog(int clips, float pause = 4) {
        auto scene = std::make_unique<engine::Scene>("Yard");
        engine::GameObject* dog = scene->createObject("dog");
        dog->addComponent<engine::AudioSource>();
        calls = dog->addComponent<AnimalSounds>();
        for (int i = 0; i < clips; ++i) {
            auto c = std::make_shared<engine::AudioClip>();
            c->name = "bark" + std::to_string(i);
            calls->sounds.push_back(c);
        }
        // Equal bounds take the chance out of the pause, so the frame counts in the tests are
        // predictable.
        calls->minTime = calls->maxTime = pause;
        rt.setScene(std::move(scene));
        engine::AudioLog::clear();
    }
    int played(int i) { return engine::AudioLog::playedCount("bark" + std::to_string(i)); }
};
}  // namespace

TEST(AnimalSounds, CallsOnTheFirstFrameThenEveryPause) {
    Dog d(3);
    d.rt.frame();
    EXPECT_EQ(d.played(1) + d.played(2), 1);
    d.rt.frames(239);  // 4 s after the first call the timer has not quite reached the pause
    EXPECT_EQ(d.played(1) + d.played(2), 1);
    d.rt.frames(2);
    EXPECT_EQ(d.played(1) + d.played(2), 2);
    // Ten seconds at 60 frames a second add two more calls to the two so far, and the four
    // together must include both clip 1 and clip 2.
    d.rt.frames(600);
    EXPECT_EQ(d.played(0), 0);
    EXPECT_GT(d.played(1), 0);
    EXPECT_GT(d.played(2), 0);
}

TEST(AnimalSounds, WithFewerThanThreeClipsPlaysWhatItHasOfTheCalls) {
    struct Case {
        int clips;
        int second;  // plays of clip 1
    };
    // With two clips, 100 frames hold a call at the start and one about a second later; the direct
    // PlaySound makes the third.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 3}}) {
        Dog d(c.clips, 1);
        d.rt.frames(100);
        d.calls->PlaySound();
        EXPECT_EQ(d.played(0), 0) << c.clips;
        EXPECT_EQ(d.played(1), c.second) << c.clips;
    }
}
