#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsFixture : public ::testing::Test {
protected:
    TempFolder temp{"tendays-prefs"};
    fs::path dir = temp.path() / "data";
};
}  // namespace

TEST_F(PrefsFixture, TypedReadsWithZeroDefaultsAndRoundTrip) {
    {
        PreferenceStore s(dir);
        EXPECT_EQ(s.getInt("absent"), 0);
        EXPECT_EQ(s.getFloat("absent"), 0.0f);
        EXPECT_EQ(s.getString("absent"), "");
        s.setInt("Level_survival", 4);
        s.setFloat("total_cash", 0.1f + 0.2f);
        s.setString("Mode", "Survival");
        s.setString("quote", "a \"b\"\n\\c");
        EXPECT_EQ(s.getInt("Level_survival"), 4);  // visible at once
        EXPECT_EQ(s.getString("Level_survival"), "");  // another type reads as its zero
        ASSERT_TRUE(s.save());
    }
    PreferenceStore t(dir);
    EXPECT_EQ(t.getInt("Level_survival"), 4);
    EXPECT_EQ(t.getFloat("total_cash"), 0.1f + 0.2f);
    EXPECT_EQ(t.getString("Mode"), "Survival");
    EXPECT_EQ(t.getString("quote"), "a \"b\"\n\\c");
}

TEST_F(PrefsFixture, UnsavedWritesAreNotDurable) {
    {
        PreferenceStore s(dir);
        s.setInt("a", 1);
        s.save();
        s.setInt("a", 2);
    }
    EXPECT_EQ(PreferenceStore(dir).getInt("a"), 1);
}

TEST_F(PrefsFixture, DamagedFileIsSetAsideAndLastGoodCopyUsed) {
    {
        PreferenceStore s(dir);
        s.setInt("a", 1);
        s.save();
        s.setInt("a", 2);
        s.save();
    }
    {
        std::fstream f(dir / "prefs.dat", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(20);
        f.put('#');
    }
    Log::clearLines();
    PreferenceStore t(dir);
    EXPECT_EQ(t.getInt("a"), 1);  // the backup from the save before
    bool setAside = false;
    for (auto& e : fs::directory_iterator(dir))
        setAside = setAside || e.path().filename().string().find("prefs.dat.damaged-") == 0;
    EXPECT_TRUE(setAside);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find("damaged"), std::string::npos);

    // Garbage with no backup: start empty, never crash.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.dat") << "\x01\x02 not prefs";
    EXPECT_EQ(PreferenceStore(dir).getInt("a"), 0);
}

TEST_F(PrefsFixture, KilledMidSaveLeavesOldOrNewContents) {
    {
        PreferenceStore s(dir);
        s.setInt("gen", 0);
        s.save();
    }
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PreferenceStore s(dir);
            for (int i = 1;; ++i) {
                s.setInt("gen", i);
                s.setString("pad", std::string(static_cast<size_t>(1000 + i % 5000), 'x'));
                s.save();
            }
        }
        usleep(static_cast<useconds_t>(200 + (round * 397) % 3000));
        kill(pid, SIGKILL);
        int status;
        waitpid(pid, &status, 0);
        PreferenceStore check(dir);
        bool damaged = false;
        for (auto& e : fs::directory_iterator(dir))
            damaged = damaged || e.path().filename().string().find("damaged") != std::string::npos;
        ASSERT_FALSE(damaged) << "round " << round;
        int gen = check.getInt("gen");
        ASSERT_GE(gen, 0);
        if (gen > 0) {
            ASSERT_EQ(check.getString("pad").size(), static_cast<size_t>(1000 + gen % 5000));
        }
    }
}
