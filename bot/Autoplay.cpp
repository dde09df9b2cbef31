/*
 * Plays the survival days one after another through the real menus and reports how each went. The
 * loop alternates bot.think(), which decides the input, with rt.frame(), which advances the game,
 * until the scene changes or a time limit runs out. Results are read from the scene name and the
 * preferences rather than from the bot. The preferences have to be laid out before the host
 * starts, and the digest and the recording are taken after the last mission.
 */
#include "bot/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "bot/MissionBot.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/session/SessionRecorder.h"
#include "engine/session/StateDigest.h"
#include "frontend/Catalogue.h"

namespace bot {
namespace {

// What the process spent on the processor, navigation builders' threads included: on a busy
// machine the measure of a mission's cost that waiting for a core does not inflate.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

}  // namespace

int Autoplay::run(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    // Declared before the host, so it is destroyed after it: the folder outlasts everything that
    // may still write there.
    std::unique_ptr<engine::TemporaryFolder> scratch;
    engine::GameHostOptions hostOptions = options.host;
    if (hostOptions.dataDir.empty()) {
        scratch = std::make_unique<engine::TemporaryFolder>("tendays-autoplay");
        if (scratch->path().empty()) {
            err << "tendays: cannot create a temporary data folder\n";
            return 2;
        }
        hostOptions.dataDir = scratch->path();
    }
    // These are reached through static calls and so outlive a host; they are reset before the new
    // one is built.
    engine::Log::clearLines();
    engine::Application::reset();
    engine::GameHost host(hostOptions);
    if (!host.ok()) {
        err << "tendays: " << host.error() << "\n";
        return 2;
    }
    host.prefs().clear();  // a fresh install
    // Has to follow clear(), which would wipe it. With openDays at 1 nothing is written.
    if (options.openDays > 1) host.prefs().setInt(catalogue::keys::unlocking_no_pref_survival, options.openDays);
    std::unique_ptr<engine::SessionRecorder> recorder;
    // Created once the preferences are set and before host.start(), so it is in place when the
    // boot scene loads.
    if (!options.recordFile.empty()) recorder = std::make_unique<engine::SessionRecorder>(host);
    engine::Runtime& rt = host.runtime();
    if (!host.start()) {
        err << "tendays: the boot scene did not load\n";
        return 2;
    }

    MissionBot bot(host);
    if (options.controls) bot.setControls(*options.controls);
    std::vector<MissionResult> rows;
    bool lostOne = false;
    // With openDays 3 and firstMission 5 play starts at day 3, to win days 3 and 4 first; with
    // openDays 7 and firstMission 5 it starts at 5.
    const int startAt = std::clamp(std::min(options.openDays, options.firstMission), 1, 10);
    for (int mission = startAt; mission <= options.lastMission && !lostOne; ++mission) {
        bot.setMission(mission);
        auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        // Menus until the mission's scene is up.
        const double menuLimit = rt.clock().unscaledTime + 30.0;
        while (rt.scene().name() != catalogue::scenes::GamePlay_Surv && rt.clock().unscaledTime < menuLimit) {
            bot.think();
            rt.frame();
        }
        // Starts as lost, so a mission whose scene did not open within the 30 seconds also ends
        // the run.
        MissionResult r;
        r.mission = mission;
        if (rt.scene().name() == catalogue::scenes::GamePlay_Surv) {
            const double start = rt.clock().time;
            const double limit = start + options.missionTimeLimit;
            // A pause that nobody lifts would hold game time forever: unscaled time bounds it too.
            const double unscaledLimit = rt.clock().unscaledTime + options.missionTimeLimit * 2;
            double nextTrace = start;
            while (rt.scene().name() == catalogue::scenes::GamePlay_Surv && rt.clock().time < limit &&
                   rt.clock().unscaledTime < unscaledLimit) {
                bot.think();
                if (options.trace && rt.clock().time >= nextTrace) {
                    // Steps from the previous mark, not from the current time, so the lines do not
                    // drift by a frame each second.
                    nextTrace += 1.0;
                    out << "  " << seconds(rt.clock().time - start) << " s: " << bot.describe() << std::endl;
                }
                rt.frame();
            }
            r.gameSeconds = rt.clock().time - start;
            // Both must hold: running out of time leaves the scene at GamePlay_Surv, which counts
            // as lost whatever the preference says.
            r.won = rt.scene().name() == catalogue::scenes::LevelEnd &&
                    host.prefs().getString(catalogue::keys::LevelEnd) == catalogue::values::complete;
            // The level-end screen pays and opens the next day; then the bot moves on.
            for (int i = 0; i < 1200 && rt.scene().name() == catalogue::scenes::LevelEnd; ++i) {
                // At most 1,200 frames. The cash and open days are read after this loop, so they
                // include what the screen paid.
                bot.think();
                rt.frame();
            }
        } else {
            err << "tendays: day " << mission << " could not be opened from the menus (" << bot.doing() << ")\n";
        }
        // Covers the menus and the level-end screen too, while gameSeconds covers the mission
        // scene alone.
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double cpuSeconds = processCpuSeconds() - cpuStart;
        r.cash = host.prefs().getFloat(catalogue::keys::total_cash);  // the wallet is a float
        r.unlocked = host.prefs().getInt(catalogue::keys::unlocking_no_pref_survival);
        if (mission >= options.firstMission) {
            rows.push_back(r);
            out << "mission " << mission << ": " << (r.won ? "won" : "lost") << " in " << seconds(r.gameSeconds)
                << " game seconds (" << seconds(r.wallSeconds) << " s wall, " << seconds(cpuSeconds) << " s CPU), cash " << engine::formatNumber(r.cash) << ", days open "
                << r.unlocked << (r.won ? "" : " — " + bot.doing()) << std::endl;
        } else if (!r.won) {
            out << "mission " << mission << " (to open day " << options.firstMission << "): lost — " << bot.doing()
                << std::endl;
        }
        lostOne = !r.won;
    }
    out << "mission result game_s wall_s cash unlocked\n";
    for (const MissionResult& r : rows)
        out << r.mission << " " << (r.won ? "won" : "lost") << " " << seconds(r.gameSeconds) << " "
            << seconds(r.wallSeconds) << " " << engine::formatNumber(r.cash) << " " << r.unlocked << "\n";
    std::string state = engine::StateDigest::of(host);
    out << "state " << state << std::endl;
    if (recorder) {
        recorder->finish();
        std::string error;
        // A failed save returns 2, even when the missions themselves would have given 0 or 1.
        if (!recorder->recording().save(options.recordFile, error)) {
            err << "tendays: " << error << "\n";
            return 2;
        }
    }
    return lostOne ? 1 : 0;
}

}  // namespace bot
