// The window's sound through SDL without a sound card: the disk driver writes what the mixer
// sends to the device into a file, which must hold the game's clip as its synthesiser made it;
// and with no device at all the game runs silent instead of failing.
#include "engine/window/SdlAudio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/SoundSynth.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::vector<int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

size_t firstSound(const std::vector<int16_t>& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == 0) ++i;
    return i;
}

TEST(SdlAudioTest, TheMixerSendsTheGamesClipToTheDevice) {
    TempFolder dir("tendays-audio");
    const std::filesystem::path out = dir.path() / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    const char* clip = "survival_click";
    {
        SdlAudio audio;
        std::string error;
        ASSERT_TRUE(audio.open(error)) << error;
        AudioPlay play;
        play.clip = clip;
        play.oneShot = true;
        play.volume = 1;
        audio.started(play);
        // The disk device takes the mix at the sample rate: a second of the clip, and some.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    }
    unsetenv("SDL_AUDIODRIVER");
    std::vector<int16_t> heard = readSamples(out);
    std::vector<int16_t> made = SoundSynth::make(clip, 1.0f);
    std::vector<int16_t> expected(made.size());
    for (size_t i = 0; i < made.size(); ++i)
        expected[i] = static_cast<int16_t>(std::clamp(static_cast<float>(made[i]) * SdlAudio::kMasterVolume, -32767.0f, 32767.0f));
    size_t at = firstSound(heard), from = firstSound(expected);
    ASSERT_LT(from, expected.size()) << "the clip is silence";
    ASSERT_LT(at, heard.size()) << "nothing reached the device";
    ASSERT_GE(at, from);
    ASSERT_GE(heard.size() - (at - from), expected.size()) << "the device had less than the whole clip";
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(heard[at - from + i], expected[i]) << "sample " << i << " of " << clip;
    // One shot: after it, silence.
    for (size_t i = at - from + expected.size(); i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "sample " << i;
}

TEST(SdlAudioTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    std::string error;
    EXPECT_FALSE(audio.open(error));
    EXPECT_NE(error.find("no audio"), std::string::npos) << error;
    AudioPlay play;
    play.clip = "survival_click";
    audio.started(play);
    audio.stopped({});
    audio.stopAll();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
