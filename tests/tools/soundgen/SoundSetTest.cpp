// The sound set in content/sounds: every clip the content plays and every bed the window
// plays has its file; each file is as long as its recipe says, never clips and is never
// silence (measured by sox, as a person checking the files would); and the files are what the
// generator makes today, so `make sounds` regenerates them byte for byte.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "engine/audio/Ambience.h"
#include "engine/audio/WavFile.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/SoundSet.h"

namespace {

const std::filesystem::path kContent = TENDAYS_CONTENT_DIR;

// Every AudioClip asset of the content, with the length it gives.
std::map<std::string, double> contentClips() {
    std::map<std::string, double> names;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (j.value("type", "") == "AudioClip" && j.contains("name"))
                names[j["name"].get<std::string>()] = j.value("length", 0.0);
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v);
        }
    };
    for (const auto& e : std::filesystem::directory_iterator(kContent / "assets"))
        if (e.path().extension() == ".json") walk(nlohmann::json::parse(std::ifstream(e.path())));
    return names;
}

struct Stat {
    double length = 0, peak = 0, rms = 0;
};

// sox's own measure of a file; false when sox is not there to ask.
bool soxStat(const std::filesystem::path& file, Stat& out) {
    const std::string command = "sox '" + file.string() + "' -n stat 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char line[256];
    bool any = false;
    while (fgets(line, sizeof line, p)) {
        double v;
        if (std::sscanf(line, "Length (seconds): %lf", &v) == 1) out.length = v, any = true;
        if (std::sscanf(line, "Maximum amplitude: %lf", &v) == 1) out.peak = std::max(out.peak, v);
        if (std::sscanf(line, "Minimum amplitude: %lf", &v) == 1) out.peak = std::max(out.peak, -v);
        if (std::sscanf(line, "RMS amplitude: %lf", &v) == 1) out.rms = v;
    }
    return pclose(p) == 0 && any;
}

TEST(SoundSet, EveryClipTheGamePlaysHasItsSound) {
    std::set<std::string> made;
    for (const auto& r : soundgen::soundSet()) EXPECT_TRUE(made.insert(r.name).second) << r.name << " is made twice";
    const auto clips = contentClips();
    ASSERT_GT(clips.size(), 30u);
    std::set<std::string> needed;
    for (const auto& [name, length] : clips) {
        needed.insert(name);
        // The length the game believes (how long a source reports playing) is the file's.
        for (const auto& r : soundgen::soundSet()) {
            if (r.name == name) {
                EXPECT_NEAR(length, r.seconds, 0.001) << name;
            }
        }
    }
    for (const char* bed : engine::Ambience::kBedClips) needed.insert(bed);
    needed.insert(engine::Ambience::kScoreClip);
    for (const auto& name : needed) {
        EXPECT_TRUE(made.count(name)) << name << " has no recipe";
        EXPECT_TRUE(std::filesystem::exists(kContent / "sounds" / (name + ".wav"))) << name << " has no file";
    }
}

TEST(SoundSet, EachFileIsItsLengthNeverClipsAndIsNeverSilence) {
    uintmax_t total = 0;
    for (const auto& r : soundgen::soundSet()) {
        const auto file = kContent / "sounds" / (r.name + ".wav");
        Stat s;
        if (!soxStat(file, s)) GTEST_SKIP() << "sox did not measure " << file << " (is sox installed?)";
        EXPECT_NEAR(s.length, r.seconds, 0.001) << r.name;
        EXPECT_LT(s.peak, 0.99) << r.name << " clips";
        EXPECT_GT(s.peak, 0.3) << r.name << " is faint";
        EXPECT_GT(s.rms, 0.01) << r.name << " is close to silence";
        total += std::filesystem::file_size(file);
    }
    // Small enough to download with the game in a browser.
    EXPECT_LT(total, uintmax_t{6} << 20);
}

TEST(SoundSet, TheFilesAreWhatTheGeneratorMakes) {
    for (const auto& r : soundgen::soundSet()) {
        const auto file = kContent / "sounds" / (r.name + ".wav");
        std::ifstream in(file, std::ios::binary);
        const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(onDisk == engine::WavFile::encode(soundgen::render(r), soundgen::kRate))
            << r.name << ": run `make sounds`";
        engine::WavSound sound;
        std::string error;
        ASSERT_TRUE(engine::WavFile::parse(onDisk, sound, error)) << r.name << ": " << error;
        EXPECT_EQ(sound.sampleRate, soundgen::kRate);
    }
}

}  // namespace
