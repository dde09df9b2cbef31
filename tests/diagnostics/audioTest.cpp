/*
 * Drives the audio component through Hummer and Grinding and reads what that does to three others:
 * the AudioSource beside it, the ClipPlayer on Stone and the ParticleSystem on Sparks. The
 * SmithyWorld constructor builds the scene and runs its first frame, so a test begins after the
 * component has set its idle state. Each timed check then advances whole frames before reading
 * again.
 */
#include "diagnostics/audio.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "tests/diagnostics/UtilityWorld.h"

using utility_test::UtilityWorld;

namespace {
struct SmithyWorld : UtilityWorld {
    SmithyWorld() {
        load(R"({"objects": [
          {"name": "Smith", "components": [{"class": "AudioSource"},
             {"class": "audio", "GrindingStone": "Stone", "spakles": "Sparks", "clips": ["hammer1", "hammer2"],
              "grindingSound": "grind"}]},
          {"name": "Stone", "components": [{"class": "ClipPlayer", "clips": ["grindingIdle", "NoGrinding"],
             "playAutomatically": false}]},
          {"name": "Sparks", "components": [{"class": "ParticleSystem", "emissionRate": 25}]}]})");
        smith = get<audio>("Smith");
    }
    float sparks() { return get<engine::ParticleSystem>("Sparks")->emissionRate; }
    engine::ClipPlayer* stone() { return get<engine::ClipPlayer>("Stone"); }
    engine::AudioSource* source() { return get<engine::AudioSource>("Smith"); }
    // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so 2.1 s gives 126
    // frames even if the product lands just under 126.
    void run(double seconds) { rt.frames(static_cast<int>(seconds * 60 + 0.5)); }
    audio* smith = nullptr;
};
}  // namespace

TEST(audio, StartsQuietWithTheStoneIdle) {
    SmithyWorld w;
    // The scene data sets a rate of 25, so 0 here means the component itself shut the sparks off.
    EXPECT_EQ(w.sparks(), 0);
    EXPECT_TRUE(w.stone()->isPlaying("NoGrinding"));
}

TEST(audio, AHammerBlowRingsAndFlashesTheSparks) {
    SmithyWorld w;
    w.smith->Hummer();
    EXPECT_EQ(w.sparks(), 40);
    EXPECT_TRUE(w.source()->isPlaying());
    EXPECT_FALSE(w.source()->loop);
    // Either clip may be picked for a blow, so the two counts are summed.
    EXPECT_EQ(engine::AudioLog::playedCount("hammer1") + engine::AudioLog::playedCount("hammer2"), 1);
    w.run(0.25);
    EXPECT_EQ(w.sparks(), 0);
}

TEST(audio, GrindingTurnsTheStoneThenStops) {
    SmithyWorld w;
    w.smith->Grinding();
    EXPECT_TRUE(w.source()->isPlaying());
    EXPECT_TRUE(w.source()->loop);
    EXPECT_EQ(w.source()->clip->name, "grind");
    EXPECT_TRUE(w.stone()->isPlaying("grindingIdle"));
    EXPECT_EQ(w.sparks(), 40);
    w.run(1.25);
    EXPECT_EQ(w.sparks(), 0);
    EXPECT_TRUE(w.source()->isPlaying());
    // A blow while the grinding sound still plays only flashes the sparks.
    w.smith->Hummer();
    EXPECT_EQ(w.sparks(), 40);
    EXPECT_EQ(w.source()->clip->name, "grind");
    EXPECT_EQ(engine::AudioLog::playedCount("hammer1") + engine::AudioLog::playedCount("hammer2"), 0);
    // Together with the 75 frames above this makes 201 frames, or 3.35 s. The looping source would
    // not end by itself, so the component has to stop it.
    w.run(2.1);
    EXPECT_FALSE(w.source()->isPlaying());
    EXPECT_TRUE(w.stone()->isPlaying("NoGrinding"));
}
