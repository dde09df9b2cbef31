#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "engine/console/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/MemoryFolder.h"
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

namespace {
// The text generation `gen` of the crash loop saves: its length and letter change with it.
std::string padOf(int gen) { return std::string(static_cast<size_t>(100 + (gen * 7919) % 3000), static_cast<char>('a' + gen % 26)); }
}  // namespace

// A child saving in a loop is killed at 1,000 random moments. Every reopen finds one whole
// generation, the one saved last or the one being saved: never a mix of two, never nothing,
// never less than the round before found.
TEST_F(PrefsFixture, KilledMidSaveLeavesOldOrNewContents) {
    const MemoryFolder folder(temp.path() / "data", "crashloop");
    const fs::path& dir = folder.path;
    {
        PreferenceStore s(dir);
        s.setInt("gen", 0);
        s.setString("pad", padOf(0));
        s.setFloat("half", 0.0f);
        ASSERT_TRUE(s.save());
    }
    std::mt19937 random(16);
    int seen = 0;
    for (int round = 0; round < 1000; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PreferenceStore s(dir);
            for (int gen = s.getInt("gen") + 1;; ++gen) {
                s.setInt("gen", gen);
                s.setString("pad", padOf(gen));
                s.setFloat("half", static_cast<float>(gen) / 2.0f);
                s.save();
            }
        }
        usleep(static_cast<useconds_t>(random() % 3000));
        kill(pid, SIGKILL);
        int status;
        waitpid(pid, &status, 0);
        PreferenceStore check(dir);
        bool damaged = false;
        for (auto& e : fs::directory_iterator(dir))
            damaged = damaged || e.path().filename().string().find("damaged") != std::string::npos;
        ASSERT_FALSE(damaged) << "round " << round;
        if (!check.raw("gen")) {
            std::string listing;
            for (auto& e : fs::directory_iterator(dir))
                listing += e.path().filename().string() + " (" + std::to_string(fs::file_size(e.path())) + ") ";
            ADD_FAILURE() << "round " << round << ": nothing read back; the folder holds " << listing;
            return;
        }
        const int gen = check.getInt("gen");
        ASSERT_GE(gen, seen) << "round " << round;
        ASSERT_EQ(check.getString("pad"), padOf(gen)) << "round " << round;
        ASSERT_EQ(check.getFloat("half"), static_cast<float>(gen) / 2.0f) << "round " << round;
        seen = gen;
    }
    EXPECT_GT(seen, 0) << "the child never finished a save";
}

namespace {
// Saves generation `gen` over `dir` in a child process that ends at the `point`-th point of the
// save, as a kill there would end it. True when it ended there, false when the save was done
// before it got that far.
bool saveStoppedAt(const fs::path& dir, int gen, int point) {
    pid_t pid = fork();
    if (pid == 0) {
        PreferenceStore s(dir);
        s.setInt("gen", gen);
        s.setString("pad", padOf(gen));
        s.setFloat("half", static_cast<float>(gen) / 2.0f);
        FileFaults::stopAt(point);
        _exit(s.save() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "point " << point;
    EXPECT_NE(WEXITSTATUS(status), 1) << "the save failed at point " << point;
    return WIFEXITED(status) && WEXITSTATUS(status) == FileFaults::kStoppedStatus;
}

// The generation a reopen of `dir` reads (-1: nothing), checked to be one whole generation,
// with no file set aside as damaged.
int reopened(const fs::path& dir, const std::string& where) {
    PreferenceStore s(dir);
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << where;
    if (!s.raw("gen")) return -1;
    const int gen = s.getInt("gen");
    EXPECT_EQ(s.getString("pad"), padOf(gen)) << where;
    EXPECT_EQ(s.getFloat("half"), static_cast<float>(gen) / 2.0f) << where;
    return gen;
}
}  // namespace

// The crash loop above lands where chance puts it; this stops a save at every point where it
// changes the folder, in a first save and in a store holding every backup, and then stops the
// next save at each of its points too. Every reopen reads one whole generation: the one saved
// before or the one being saved, never nothing once something was saved, never going back.
TEST_F(PrefsFixture, ACrashAtEveryPointOfASaveLeavesOldOrNewContents) {
    const MemoryFolder folder(temp.path() / "data", "crashloop");
    const fs::path& dir = folder.path;
    const fs::path firstCrash = dir.string() + "-first";
    for (int history : {0, PreferenceStore::kBackups + 1}) {
        auto setUpHistory = [&] {
            fs::remove_all(dir);
            PreferenceStore s(dir);
            for (int gen = 1; gen <= history; ++gen) {
                s.setInt("gen", gen);
                s.setString("pad", padOf(gen));
                s.setFloat("half", static_cast<float>(gen) / 2.0f);
                ASSERT_TRUE(s.save());
            }
        };
        const int before = history > 0 ? history : -1;
        int points = 0;
        for (int first = 1; !HasFailure(); ++first) {
            setUpHistory();
            const std::string where = "history " + std::to_string(history) + ", stopped at " + std::to_string(first);
            const bool stopped = saveStoppedAt(dir, history + 1, first);
            const int gen = reopened(dir, where);
            if (!stopped) {
                EXPECT_EQ(gen, history + 1) << where << ": the save was done";
                break;
            }
            points = first;
            EXPECT_TRUE(gen == before || gen == history + 1) << where << ": read " << gen;
            if (history == 0) continue;
            // What the first crash left, put back before each second one.
            fs::remove_all(firstCrash);
            fs::copy(dir, firstCrash, fs::copy_options::recursive);
            for (int second = 1; !HasFailure(); ++second) {
                fs::remove_all(dir);
                fs::copy(firstCrash, dir, fs::copy_options::recursive);
                const std::string again = where + ", the next save at " + std::to_string(second);
                const bool stoppedAgain = saveStoppedAt(dir, history + 2, second);
                const int now = reopened(dir, again);
                if (!stoppedAgain) {
                    EXPECT_EQ(now, history + 2) << again << ": the save was done";
                    break;
                }
                EXPECT_TRUE(now == gen || now == history + 2) << again << ": read " << now;
            }
        }
        EXPECT_GE(points, 5) << "a save passes fewer points than it has steps";
    }
    fs::remove_all(firstCrash);
}

namespace {
// A file as a save writes it: the format line, the body and its FNV-1a checksum. Lets a test
// write bodies an older or a damaged save could have left.
std::string sealed(const std::string& magic, const std::string& body) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char sum[32];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    return magic + "\n" + body + "\n" + sum + "\n";
}

uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

bool logHas(const std::string& text) {
    for (const auto& l : Log::lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}
}  // namespace

// Whatever a value holds, a save writes a file the next start reads back bit for bit, and
// the keys around it survive.
TEST_F(PrefsFixture, EveryValueRoundTripsExactlyThroughARestart) {
    const float inf = std::numeric_limits<float>::infinity();
    float payloadNan;
    uint32_t payload = 0xffc01234u;
    std::memcpy(&payloadNan, &payload, sizeof payloadNan);
    const std::map<std::string, PreferenceStore::Stored> values = {
        {"volume", inf},
        {"drop", -inf},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"odd_nan", payloadNan},
        {"negative_zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"max", std::numeric_limits<float>::max()},
        {"total_cash", 1500.0f},
        {"unlocking_no_pref_survival", 7},
        {"low", std::numeric_limits<int32_t>::min()},
        {"byte_ff", std::string("\xff")},
        {"overlong_slash", std::string("a\xc0\xaf" "b")},
        {"surrogate", std::string("\xed\xa0\x80")},
        {"beyond_unicode", std::string("\xf4\x90\x80\x80")},
        {"cut_short", std::string("caf\xc3")},
        {"text", std::string("d\xc3\xad" "a \xe2\x82\xac \xf0\x9f\x8c\xb4")},
        {"nul", std::string("a\0b", 3)},
        {std::string("key\xfe"), 1},
    };
    {
        PreferenceStore s(dir);
        for (const auto& [k, v] : values) {
            if (auto* i = std::get_if<int32_t>(&v)) s.setInt(k, *i);
            else if (auto* f = std::get_if<float>(&v)) s.setFloat(k, *f);
            else s.setString(k, std::get<std::string>(v));
        }
        ASSERT_TRUE(s.save());
        ASSERT_TRUE(s.save());  // the backup holds the same: nothing left to fall back on if it were bad
    }
    Log::clearLines();
    PreferenceStore t(dir);
    EXPECT_TRUE(PreferenceStore::same(t.values(), values));
    EXPECT_EQ(bits(t.getFloat("odd_nan")), payload);
    EXPECT_EQ(t.getString("byte_ff"), "\xff");
    EXPECT_EQ(t.getFloat("total_cash"), 1500.0f);
    EXPECT_FALSE(logHas("damaged")) << "no file set aside";
}

// What a damaged or older file can hold: each refused entry is named by its key.
TEST_F(PrefsFixture, BadEntriesAreRefusedNamingTheKey) {
    struct Case {
        const char* magic;
        const char* body;
        const char* expect;
    };
    const Case cases[] = {
        {"tendays-prefs 1", R"({"volume":{"float":null},"total_cash":{"float":1500}})", "key 'volume'"},
        {"tendays-prefs 1", R"({"big":{"int":4294967297}})", "key 'big': not an int32: 4294967297"},
        {"tendays-prefs 1", R"({"big":{"int":18446744073709551615}})", "key 'big': not an int32"},
        {"tendays-prefs 1", R"({"low":{"int":-2147483649}})", "key 'low': not an int32"},
        {"tendays-prefs 1", R"({"half":{"int":1.5}})", "key 'half': not an int32"},
        {"tendays-prefs 1", R"({"wide":{"float":1e39}})", "key 'wide': not a float"},
        {"tendays-prefs 1", R"({"huge":{"float":1e400}})", "malformed contents"},
        {"tendays-prefs 2", R"([{"key":"a","int":1},{"key":"a","int":2}])", "key 'a': the key appears twice"},
        {"tendays-prefs 2", R"([{"key":"n","float":"nan:7f800000"}])", "key 'n': not a float"},
        {"tendays-prefs 2", R"([{"key":{"bytes":"f"},"int":1}])", "expected {\"key\""},
        {"tendays-prefs 2", R"([{"key":"s","string":{"bytes":"zz"}}])", "key 's': not a string"},
        {"tendays-prefs 2", R"([{"key":"s","colour":1}])", "key 's': unknown type 'colour'"},
        {"tendays-prefs 3", R"([])", "not a preferences file"},
    };
    for (const Case& c : cases) {
        std::map<std::string, PreferenceStore::Stored> out;
        std::string error;
        EXPECT_FALSE(PreferenceStore::decode(sealed(c.magic, c.body), out, error)) << c.body;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.body << ": " << error;
    }
    // Files the earlier format wrote still read.
    std::map<std::string, PreferenceStore::Stored> out;
    std::string error;
    ASSERT_TRUE(PreferenceStore::decode(
        sealed("tendays-prefs 1", R"({"Mode":{"string":"Survival"},"cash":{"float":0.5},"day":{"int":3}})"), out, error))
        << error;
    EXPECT_EQ(std::get<std::string>(out["Mode"]), "Survival");
    EXPECT_EQ(std::get<int32_t>(out["day"]), 3);
}

// The earlier writer put an infinite float down as null in the file and in its backup; a
// start keeps every other key instead of starting empty. A damaged newest backup gives way to
// an older one that reads.
TEST_F(PrefsFixture, ADamagedFileFallsBackToTheNewestCopyThatReads) {
    const std::string wiped = sealed("tendays-prefs 1",
        R"({"volume":{"float":null},"total_cash":{"float":1500},"unlocking_no_pref_survival":{"int":6}})");
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.dat", std::ios::binary) << wiped;
    std::ofstream(dir / "prefs.dat.bak", std::ios::binary) << wiped;
    Log::clearLines();
    {
        PreferenceStore s(dir);
        EXPECT_EQ(s.getFloat("total_cash"), 1500.0f);
        EXPECT_EQ(s.getInt("unlocking_no_pref_survival"), 6);
        EXPECT_FALSE(s.raw("volume"));
        EXPECT_TRUE(logHas("dropped 'volume'"));
        ASSERT_TRUE(s.save());
    }
    EXPECT_EQ(PreferenceStore(dir).getFloat("total_cash"), 1500.0f);

    // Three good generations, then damage to the main file and the newest backup.
    fs::remove_all(dir);
    {
        PreferenceStore s(dir);
        for (int gen = 1; gen <= 4; ++gen) {
            s.setInt("gen", gen);
            ASSERT_TRUE(s.save());
        }
    }
    std::ofstream(dir / "prefs.dat", std::ios::binary | std::ios::trunc) << "tendays-prefs 2\n[{\"key\":";
    std::ofstream(dir / "prefs.dat.bak", std::ios::binary | std::ios::trunc) << "";
    Log::clearLines();
    PreferenceStore t(dir);
    EXPECT_EQ(t.getInt("gen"), 2);  // prefs.dat.bak2, the save before the newest backup
    EXPECT_TRUE(logHas("restored the last good copy, prefs.dat.bak2"));
}

// Where the data folder or the file cannot be what a save needs, the log says which and the
// values already saved stay as they were.
TEST_F(PrefsFixture, UnusableFoldersAndFailedWritesAreNamedAndLoseNothing) {
    {
        PreferenceStore s(dir);
        s.setInt("saved", 1);
        ASSERT_TRUE(s.save());
    }
    struct Case {
        FileFaults::Step step;
        int error;
        std::string expect;
    };
    const Case cases[] = {
        {FileFaults::Step::Lock, ENOLCK, (dir / "store.lock").string() + " cannot be locked: No locks available"},
        {FileFaults::Step::Open, EROFS,
         "no temporary file can be made beside " + (dir / "prefs.dat").string() + ": Read-only file system"},
        {FileFaults::Step::Write, ENOSPC, "No space left on device; the last saved copy is kept"},
        {FileFaults::Step::Sync, EIO, "Input/output error"},
        {FileFaults::Step::Rename, EROFS, "prefs.dat: Read-only file system"},
    };
    auto temporaries = [&] {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".tmp") != std::string::npos;
        return n;
    };
    for (const Case& c : cases) {
        PreferenceStore s(dir);
        s.setInt("saved", 2);
        FileFaults::arm(c.step, c.error);
        Log::clearLines();
        EXPECT_FALSE(s.save());
        FileFaults::clear();
        EXPECT_TRUE(logHas(c.expect)) << c.expect;
        EXPECT_EQ(PreferenceStore(dir).getInt("saved"), 1) << c.expect;
        EXPECT_EQ(temporaries(), 0) << c.expect;
    }

    // A data folder that cannot be made.
    fs::path elsewhere = temp.path() / "readonly" / "data";
    FileFaults::arm(FileFaults::Step::CreateFolder, EROFS);
    Log::clearLines();
    {
        PreferenceStore s(elsewhere);
        EXPECT_TRUE(logHas("the data folder " + elsewhere.string() + " could not be created: Read-only file system"));
        s.setInt("a", 1);
        EXPECT_FALSE(s.save());
        EXPECT_TRUE(logHas("cannot save preferences: the data folder " + elsewhere.string() + " could not be created"));
    }
    FileFaults::clear();

    // The store's path is a folder: it is said so, and its contents are moved aside, not lost.
    fs::path odd = temp.path() / "odd";
    fs::create_directories(odd / "prefs.dat");
    std::ofstream(odd / "prefs.dat" / "keep.txt") << "mine";
    Log::clearLines();
    PreferenceStore s(odd);
    EXPECT_TRUE(logHas("it is a folder, not a preferences file"));
    bool kept = false;
    for (auto& e : fs::directory_iterator(odd))
        kept = kept || fs::exists(e.path() / "keep.txt");
    EXPECT_TRUE(kept);
    s.setInt("a", 1);
    EXPECT_TRUE(s.save());
    // A folder at the fixed temporary name earlier versions used is not in the way: each save
    // makes a temporary of its own, and a folder is never taken for a leftover to remove.
    fs::create_directories(odd / "prefs.dat.tmp");
    s.setInt("a", 2);
    EXPECT_TRUE(s.save());
    EXPECT_EQ(PreferenceStore(odd).getInt("a"), 2);
    EXPECT_TRUE(fs::is_directory(odd / "prefs.dat.tmp"));
}

// A text that is not UTF-8 once aborted the save the host makes on its way out: the run ends
// with its summary line and keeps every write of the run.
TEST_F(PrefsFixture, AScriptRunWithOddValuesEndsNormallyAndKeepsItsWrites) {
    temp.write("odd.play",
               "pref set total_cash float 1500\n"
               "pref set name string \"\xff\"\n"
               "pref set volume float 1e39\n"
               "pref save\n"
               "pref set after_save int 3\n");
    GameHostOptions options;
    options.dataDir = dir;
    std::ostringstream out;
    ScriptRunner runner(options, out);
    EXPECT_EQ(runner.runFiles({temp.path() / "odd.play"}), 0) << out.str();
    EXPECT_NE(out.str().find("1 passed, 0 failed"), std::string::npos) << out.str();
    PreferenceStore s(dir);
    EXPECT_EQ(s.getFloat("total_cash"), 1500.0f);
    EXPECT_EQ(s.getString("name"), "\xff");
    EXPECT_EQ(s.getFloat("volume"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.getInt("after_save"), 3);  // saved by the host at the end of the file
}

// A real full disk and a real read-only data folder, where this machine lets a test mount a
// small file system (in a mount namespace of its own, so nothing outside sees it); elsewhere
// the injected failures above stand in for them. The child reports the first check that
// failed by its exit status.
TEST_F(PrefsFixture, AFullDiskAndAReadOnlyFolderLoseNothingSaved) {
    enum Outcome { Ok = 0, FirstSave = 10, SavedPastFull, NoFullMessage, LostOnFull, SavedReadOnly, NoReadOnlyMessage, LostOnReadOnly, CannotMount = 77 };
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        fs::create_directories(dir);
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tendays-test", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            _exit(CannotMount);
        PreferenceStore s(dir);
        s.setInt("saved", 1);
        s.setString("pad", std::string(20000, 'x'));
        if (!s.save()) _exit(FirstSave);
        Log::clearLines();
        s.setString("pad", std::string(200000, 'y'));  // more than the disk holds
        if (s.save()) _exit(SavedPastFull);
        if (!logHas("No space left on device")) _exit(NoFullMessage);
        if (PreferenceStore(dir).getString("pad") != std::string(20000, 'x')) _exit(LostOnFull);
        if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(CannotMount);
        Log::clearLines();
        s.setString("pad", "short");
        s.setInt("saved", 2);
        if (s.save()) _exit(SavedReadOnly);
        if (!logHas("Read-only file system")) _exit(NoReadOnlyMessage);
        if (PreferenceStore(dir).getInt("saved") != 1) _exit(LostOnReadOnly);
        _exit(Ok);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == CannotMount) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), Ok) << "see the Outcome numbers above";
}
