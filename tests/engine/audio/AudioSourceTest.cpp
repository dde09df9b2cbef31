/*
 * Checks how long an AudioSource counts as playing and what AudioLog records of one-shot sounds. A
 * source's main clip runs on game time, advanced by frames, while one-shots show up in the log and
 * leave isPlaying() alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> clipOf(const std::string& name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    return c;
}
}  // namespace

TEST(AudioSource, PlaysForTheClipLengthAndPauseHoldsIt) {
    Runtime rt;
    auto* src = rt.scene().createObject("cam")->addComponent<AudioSource>();
    src->clip = clipOf("music", 0.5f);
    src->play();
    rt.frames(15);  // 0.25 s
    EXPECT_TRUE(src->isPlaying());
    Time::setTimeScale(0);
    // These frames would outlast the 0.5 s clip three times over if the source ignored the time
    // scale.
    rt.frames(100);
    EXPECT_TRUE(src->isPlaying());
    Time::setTimeScale(1);
    // 15 + 16 frames make about 0.517 s of running time, just over the clip length.
    rt.frames(16);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->play();
    // Two seconds are four clip lengths, so just the loop flag can keep it playing.
    rt.frames(120);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndAreRecordedWithoutChangingTheMainClip) {
    Runtime rt;
    GameObject* go = rt.scene().createObject("player");
    auto* src = go->addComponent<AudioSource>();
    auto step = clipOf("step1", 0.3f);
    src->playOneShot(step);
    src->playOneShot(step);
    src->playOneShot(clipOf("click", 0.1f), 0.5f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioLog::playedCount("step1"), 2);
    EXPECT_EQ(AudioLog::playedCount("click"), 1);
    const AudioPlay& last = AudioLog::plays().back();
    EXPECT_TRUE(last.oneShot);
    EXPECT_EQ(last.sourcePath, "player");
    EXPECT_FLOAT_EQ(last.volume, 0.5f);

    go->setActive(false);
    src->playOneShot(step);  // a hidden source is silent
    EXPECT_EQ(AudioLog::playedCount("step1"), 2);
}

TEST(AudioSource, RecordStartsOverWithEachScene) {
    Runtime rt;
    rt.scene().createObject("a")->addComponent<AudioSource>()->playOneShot(clipOf("click", 0.1f));
    EXPECT_EQ(AudioLog::playedCount("click"), 1);
    // Replacing the scene empties the log, so counts never carry over from an earlier scene.
    rt.setScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(AudioLog::playedCount("click"), 0);
}
