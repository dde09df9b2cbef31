// Every script file starts as a fresh process would, whatever ran before it in the process:
// the fuzzer's console inputs and `tendays script` with many files both rely on it. Each
// script of the table changes what it can of the process-wide state (the store, the
// platform, the ad services and the mediation manager's counters, the network answers, the
// held input, the log and the analytics events) and prints a digest of it; its output must be
// the same as when it runs first in a process, after each script of the table, itself included.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/ScriptRunner.h"
#include "tests/support/TempFolder.h"

namespace {

const char* kDigest =
    "print scene\n"
    "print time\n"
    "print timescale\n"
    "print AdNetwork._is_AlternateAd_counter\n"
    "print AdNetwork._is_AlternateAd_custome\n"
    "print pref Level_survival\n"
    "print pref total_cash\n"
    "print shown\n"
    "print opened\n"
    "print events\n"
    "print log\n"
    "print count Camera\n";

struct Script {
    std::string name;
    std::string lines;
};

std::vector<Script> scripts() {
    return {
        {"day_four",
         "prefs reset\n"
         "pref set Level_survival int 4\n"
         "pref set unlocking_no_pref_survival int 4\n"
         "pref set tutorial int 1\n"
         "platform ios\n"
         "load GamePlay_Surv\n"
         "press @SkipButton\n"
         "frames 1\n"
         "press @ObjectiveOkButton\n"
         "axis Vertical 1\n"
         "key LeftShift down\n"
         "ad ironsource rewarded ready\n"
         "call AdNetwork.Game_Over_Pause_Ads_opt_3\n"
         "set AdNetwork._is_AlternateAd_counter 3\n"
         "set AdNetwork._is_AlternateAd_custome false\n"
         "installed com.example.other\n"
         "http serve * fail\n"
         "wait 1\n"
         "pref save\n"
         "print @Player.position\n"},
        {"home",
         "load Home\n"
         "frames 2\n"
         "press @PlayButton\n"
         "frames 2\n"},
        {"boot",
         "start\n"
         "wait 1\n"},
        {"no_scene", ""},
    };
}

class ScriptOrder : public testing::Test {
protected:
    TempFolder temp{"tendays-order"};

    std::filesystem::path fileOf(const Script& s) {
        const std::string name = s.name + ".play";
        if (!std::filesystem::exists(temp.path() / name)) temp.write(name, s.lines + kDigest);
        return temp.path() / name;
    }

    std::string run(const Script& s) {
        std::ostringstream out;
        engine::ScriptRunner runner(engine::GameHostOptions{}, out);
        EXPECT_EQ(runner.runFile(fileOf(s)), engine::ScriptStatus::Passed) << out.str();
        return out.str();
    }

    // What the script prints as the first in a process: run in a child forked before this
    // process has run any script (ctest runs each test in a process of its own).
    std::string runFirst(const Script& s) {
        const auto file = fileOf(s);
        int fds[2];
        if (::pipe(fds) != 0) return "pipe failed";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            std::ostringstream out;
            engine::ScriptRunner runner(engine::GameHostOptions{}, out);
            const auto status = runner.runFile(file);
            const std::string text = out.str() + (status == engine::ScriptStatus::Passed ? "" : "(failed)");
            for (size_t done = 0; done < text.size();) {
                const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return text;
    }
};

TEST_F(ScriptOrder, EachScriptPrintsWhatItPrintsFirstWhateverRanBefore) {
    const std::vector<Script> all = scripts();
    std::vector<std::string> first;
    for (const Script& s : all) first.push_back(runFirst(s));
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < all.size(); ++j) {
            static_cast<void>(run(all[i]));
            EXPECT_EQ(run(all[j]), first[j]) << all[j].name << " after " << all[i].name;
        }
    // The digests differ between the scripts: equal outputs would otherwise prove nothing.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_NE(first[i], first[i - 1]);
}

}  // namespace
