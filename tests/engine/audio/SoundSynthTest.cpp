/*
 * Checks that SoundSynth picks a kind of sound from words in a clip's name and generates samples
 * that have a bounded length, are loud enough, begin and end near silence and repeat exactly for
 * the same input.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

TEST(SoundSynth, TheClipsNameChoosesTheSound) {
    using K = SoundSynth::Kind;
    // Prefixes such as menu and survival are shared by different kinds, so the telling word may
    // stand anywhere, and BearRoar shows that it needs no underscore.
    const std::pair<const char*, K> cases[] = {
        {"menu_click", K::Click},         {"menu_music", K::Music},   {"survival_player_die", K::Death},
        {"survival_yes_sir", K::Voice},   {"crow_call", K::Bird},     {"BearRoar", K::Animal},
        {"water_splash", K::Water},       {"axe_chop", K::Hit},       {"footstep_grass", K::Step},
        {"raft_paddle", K::Engine},       {"reward", K::Chime},
    };
    for (auto [name, kind] : cases) EXPECT_EQ(SoundSynth::kindOf(name), kind) << name;
}

TEST(SoundSynth, MakesAudibleSamplesOfTheClipsLength) {
    struct Case {
        const char* name;
        float seconds;
        float expected;
    };
    // The length asked for is not always the length made: the click is cut to 0.09 s, the 64 s
    // music is capped at kMaxSeconds, and a length of 0 still gives 0.08 s.
    for (Case c : {Case{"survival_yes_sir", 1.2f, 1.2f}, Case{"menu_click", 0.15f, 0.09f},
                   Case{"menu_music", 64, SoundSynth::kMaxSeconds}, Case{"thing", 0, 0.08f}}) {
        auto samples = SoundSynth::make(c.name, c.seconds);
        EXPECT_NEAR(static_cast<float>(samples.size()) / SoundSynth::kSampleRate, c.expected, 0.001f) << c.name;
        int loudest = 0;
        for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 3000) << c.name << " is silent";
        // No click at the ends.
        EXPECT_LT(std::abs(samples.front()), 200) << c.name;
        EXPECT_LT(std::abs(samples.back()), 200) << c.name;
    }
    EXPECT_EQ(SoundSynth::make("lion_roar", 1), SoundSynth::make("lion_roar", 1));
    EXPECT_NE(SoundSynth::make("lion_roar", 1), SoundSynth::make("wolf_howl", 1));
}
