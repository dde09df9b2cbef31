// Reads the game's sound files: RIFF WAVE, 16-bit PCM, one or two channels, any rate. Every
// clip is kept mono (two channels are averaged): a sound heard from a place must be one
// channel for both OpenALs to position it. A file that is not such a WAVE is refused with
// an error naming the file and what is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct WavSound {
    int sampleRate = 0;
    std::vector<int16_t> samples;  // mono
};

class WavFile {
public:
    static constexpr uintmax_t kLargestFile = 32u << 20;

    [[nodiscard]] static bool read(const std::filesystem::path& file, WavSound& out, std::string& error);
    [[nodiscard]] static bool parse(const std::string& bytes, WavSound& out, std::string& error);
    // A mono 16-bit file of those samples.
    [[nodiscard]] static std::string encode(const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace engine
