#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileFaults.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StoreWriter.h"
#include "tests/support/MemoryFolder.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Generation `gen` of what the savers write: its length and letter change with it, so a reader
// meeting a file cut short, or a mix of two saves, can tell.
std::string padOf(int gen) {
    return std::string(static_cast<size_t>(100 + (gen * 7919) % 5000), static_cast<char>('a' + gen % 26));
}
std::string promoOf(int gen) { return std::to_string(gen) + "\n" + padOf(gen * 3 + 1); }
bool promoWhole(const std::string& text) {
    const size_t nl = text.find('\n');
    return nl != std::string::npos && nl > 0 && text.substr(nl + 1) == padOf(std::stoi(text.substr(0, nl)) * 3 + 1);
}
bool prefsWhole(const std::map<std::string, PreferenceStore::Stored>& values) {
    auto gen = values.find("gen");
    auto pad = values.find("pad");
    return gen != values.end() && pad != values.end() &&
           std::get<std::string>(pad->second) == padOf(std::get<int32_t>(gen->second));
}

// What a child found first, as its exit status.
enum Outcome { Ok = 0, SaveFailed = 10, PromoWriteFailed, StartFellBack, TornPrefs, TornPromo, StartNotWhole };

constexpr int kSavers = 3;
constexpr int kReaders = 2;
constexpr int kSavesEach = 200;
constexpr int kSavesPerStart = 20;
constexpr int kReadsAtMost = 200000;

int saver(const fs::path& dir, int id) {
    for (int done = 0; done < kSavesEach;) {
        Log::clearLines();
        PreferenceStore store(dir);  // a new launch
        if (!Log::lines().empty()) return StartFellBack;
        if (!prefsWhole(store.values())) return StartNotWhole;
        for (int k = 0; k < kSavesPerStart; ++k, ++done) {
            const int gen = id * 10000 + done;
            store.setInt("gen", gen);
            store.setString("pad", padOf(gen));
            if (!store.save()) return SaveFailed;
            std::string error;
            if (!FileStore::writeAtomically(dir / "promo.json", promoOf(gen), error)) return PromoWriteFailed;
        }
    }
    return Ok;
}

// Reads as fast as it can until every saver has ended (each holds a write end of `saversRunning`
// open), and at most kReadsAtMost times.
int reader(const fs::path& dir, int saversRunning) {
    pollfd running{saversRunning, POLLIN, 0};
    for (int n = 0; n < kReadsAtMost && poll(&running, 1, 0) == 0; ++n) {
        std::string text;
        std::map<std::string, PreferenceStore::Stored> values;
        std::string error;
        if (!FileStore::read(dir / "prefs.dat", text) || !PreferenceStore::decode(text, values, error) ||
            !prefsWhole(values))
            return TornPrefs;
        if (!FileStore::read(dir / "promo.json", text) || !promoWhole(text)) return TornPromo;
        if (n % 50 == 0) {
            Log::clearLines();
            PreferenceStore start(dir);
            if (!Log::lines().empty()) return StartFellBack;
            if (!prefsWhole(start.values())) return StartNotWhole;
        }
    }
    return Ok;
}

}  // namespace

// Several games on one data folder: savers save the preferences and write a promo file over and
// over, starting afresh now and then, while readers read both files and start from them. Every
// save succeeds, every read is one whole save, no start falls back to a backup or sets a file
// aside, and what is left is one saver's last save with its backups and no temporaries.
TEST(StoreWriter, ConcurrentSaversAndReadersSeeOnlyWholeFiles) {
    TempFolder temp("tendays-store");
    const MemoryFolder folder(temp.path() / "data", "store-concurrent");
    const fs::path& dir = folder.path;
    {
        PreferenceStore s(dir);
        s.setInt("gen", 0);
        s.setString("pad", padOf(0));
        ASSERT_TRUE(s.save());
        std::string error;
        ASSERT_TRUE(FileStore::writeAtomically(dir / "promo.json", promoOf(0), error)) << error;
    }
    int go[2], running[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(running), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kSavers + kReaders; ++i) {
        const bool saves = i < kSavers;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log::setEchoEnabled(false);
            close(go[1]);
            if (!saves) close(running[1]);
            char c;
            while (read(go[0], &c, 1) < 0) {
            }  // all start together, when the parent closes its end
            _exit(saves ? saver(dir, i + 1) : reader(dir, running[0]));
        }
        children.push_back(pid);
    }
    close(running[0]);
    close(running[1]);
    close(go[0]);
    close(go[1]);
    for (size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        waitpid(children[i], &status, 0);
        const std::string who = (i < kSavers ? "saver " : "reader ") + std::to_string(i + 1);
        ASSERT_TRUE(WIFEXITED(status)) << who << " died by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), Ok) << who << ": see the Outcome numbers above";
    }
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    Log::clearLines();
    PreferenceStore last(dir);
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(last.getInt("gen") % 10000, kSavesEach - 1) << "one saver's last save";
    EXPECT_TRUE(prefsWhole(last.values()));
    for (int g = 1; g <= PreferenceStore::kBackups; ++g) {
        std::string text, error;
        std::map<std::string, PreferenceStore::Stored> values;
        ASSERT_TRUE(FileStore::read(last.backup(g), text)) << g;
        EXPECT_TRUE(PreferenceStore::decode(text, values, error) && prefsWhole(values)) << g << ": " << error;
    }
}

// A saver killed between making its temporary and renaming it leaves the temporary behind; the
// next save of that file removes it (and the fixed name earlier versions used), and no other
// file's temporary or a name that only looks like one.
TEST(StoreWriter, TemporariesOfAKilledSaverAreRemovedByTheNextSave) {
    TempFolder temp("tendays-store");
    const fs::path dir = temp.path();
    for (int point = 1; point <= 3; ++point) {  // made, half written, all written
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StoreWriter out(dir / "promo.json", 0644);
            FileFaults::stopAt(point);
            out.write(std::string(1000, 'x'));
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), FileFaults::kStoppedStatus) << point;
    }
    std::ofstream(dir / "promo.json.tmp") << "an earlier version's";
    std::ofstream(dir / "other.json.tmp-abcdef") << "another file's";
    std::ofstream(dir / "promo.json.tmp-notes.txt") << "not a temporary";
    auto temporaries = [&] {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind("promo.json.tmp", 0) == 0;
        return n;
    };
    ASSERT_EQ(temporaries(), 3);  // each killed saver removed the one the saver before it left
    std::string error;
    ASSERT_TRUE(FileStore::writeAtomically(dir / "promo.json", "new", error)) << error;
    EXPECT_EQ(temporaries(), 1);  // the notes
    EXPECT_TRUE(fs::exists(dir / "other.json.tmp-abcdef"));
    std::string text;
    ASSERT_TRUE(FileStore::read(dir / "promo.json", text));
    EXPECT_EQ(text, "new");
}

// The platform's durable step (a browser syncs its file system) runs after each save that is
// in place, for that file, and never for a save that failed at any step.
TEST(StoreWriter, TheDurableHookHearsEveryCommittedSaveAndNoFailedOne) {
    TempFolder temp("tendays-store");
    const fs::path dir = temp.path() / "data";
    std::vector<fs::path> heard;
    StoreWriter::setDurableHook([&](const fs::path& file) { heard.push_back(file); });
    {
        PreferenceStore s(dir);
        s.setInt("a", 1);
        ASSERT_TRUE(s.save());
        std::string error;
        ASSERT_TRUE(FileStore::writeAtomically(dir / "promo.json", "{}", error)) << error;
    }
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), dir / "prefs.dat");
    EXPECT_EQ(heard.back(), dir / "promo.json");
    for (FileFaults::Step step : {FileFaults::Step::Open, FileFaults::Step::Write, FileFaults::Step::Sync,
                                  FileFaults::Step::Rename}) {
        heard.clear();
        PreferenceStore s(dir);
        s.setInt("a", 2);
        FileFaults::arm(step, EIO);
        EXPECT_FALSE(s.save());
        FileFaults::clear();
        EXPECT_TRUE(std::find(heard.begin(), heard.end(), dir / "prefs.dat") == heard.end())
            << "a failed save was reported durable (step " << static_cast<int>(step) << ")";
    }
    StoreWriter::setDurableHook(nullptr);
}
