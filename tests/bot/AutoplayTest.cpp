/*
 * Runs the autoplay bot twice with one seed and expects equal exit codes and equal output, then
 * replays the first run's recording and expects the same final state. shortRun gives both runs the
 * same limits, and withoutWallTime removes real time from the text, the one thing allowed to
 * differ. The replay depends on the first run having written its recording file.
 */
#include "bot/Autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/session/SessionPlayer.h"
#include "tests/support/TempFolder.h"

namespace {
// The table and state lines with the wall-clock column taken out.
std::string withoutWallTime(const std::string& out) {
    std::istringstream in(out);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("mission ", 0) == 0) continue;  // progress lines carry wall time
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        // Index 3 is the wall_s column of a six-word table row, so a row 1 won 6.0 2.3 500 1 would
        // compare as 1 won 6.0 - 500 1.
        if (w.size() == 6 && w[0] != "mission") w[3] = "-";
        for (const auto& x : w) result += x + " ";
        result += "\n";
    }
    return result;
}

bot::AutoplayOptions shortRun(const std::filesystem::path& dataDir, uint64_t seed) {
    bot::AutoplayOptions o;
    o.host.dataDir = dataDir;
    o.host.seed = seed;
    o.lastMission = 1;
    o.missionTimeLimit = 6.0f;  // long enough to walk off; short enough for a unit test
    return o;
}
}  // namespace

TEST(Autoplay, SameSeedSameTableAndStateAndTheRecordingReplaysToIt) {
    TempFolder folder("autoplay");
    std::ostringstream first, second, err;
    // Each run gets a data folder of its own, so nothing the first one saves can influence the
    // second.
    auto a = shortRun(folder.path() / "a", 5);
    a.recordFile = folder.path() / "session.txt";
    std::filesystem::create_directories(a.host.dataDir);
    int codeA = bot::Autoplay::run(a, first, err);
    auto b = shortRun(folder.path() / "b", 5);
    std::filesystem::create_directories(b.host.dataDir);
    int codeB = bot::Autoplay::run(b, second, err);
    EXPECT_EQ(codeA, codeB);
    EXPECT_NE(codeA, 2) << err.str();
    EXPECT_EQ(withoutWallTime(first.str()), withoutWallTime(second.str()));
    EXPECT_NE(first.str().find("mission result game_s wall_s cash unlocked"), std::string::npos) << first.str();

    engine::SessionRecording rec;
    std::string error;
    ASSERT_TRUE(engine::SessionRecording::load(a.recordFile, rec, error)) << error;
    EXPECT_FALSE(rec.inputs.empty()) << "the bot pressed through the menus";
    std::filesystem::create_directories(folder.path() / "replay");
    auto replay = engine::SessionPlayer::play(rec, folder.path() / "replay", {});
    ASSERT_TRUE(replay.ok) << replay.error;
    // An input that found nothing to act on would mean the replay had drifted from the recording,
    // even if the final states happened to agree.
    EXPECT_EQ(replay.unappliedInputs, 0);
    EXPECT_EQ(replay.state, rec.state);
    EXPECT_NE(first.str().find("state " + rec.state), std::string::npos);
}
