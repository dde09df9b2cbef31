// tendays: the game (play), the scenario console (script), the mission bot (autoplay) and
// the playback of recorded sessions (replay).
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <memory>

#include "CommonOptions.h"
#include "SessionCommands.h"
#include "engine/console/ScriptRunner.h"
#include "engine/core/Math.h"
#include "engine/platform/GameHost.h"
#include "engine/session/SessionRecorder.h"

namespace {
// Headless until a window backend exists: launches the boot scene, runs frames for the
// given unscaled time and reports each scene the game enters.
int play(const CommonOptions& common, double seconds, const std::string& recordFile) {
    engine::GameHost host(common.hostOptions());
    if (!host.ok()) {
        std::cerr << "tendays: " << host.error() << "\n";
        return 2;
    }
    std::unique_ptr<engine::SessionRecorder> recorder;
    if (!recordFile.empty()) recorder = std::make_unique<engine::SessionRecorder>(host);
    engine::Runtime& rt = host.runtime();
    if (!host.start()) {
        std::cerr << "tendays: the boot scene '" << rt.buildList().front() << "' did not load\n";
        return 2;
    }
    std::string current;
    auto report = [&] {
        if (rt.scene().name() == current) return;
        current = rt.scene().name();
        std::cout << "scene " << current << " at " << engine::formatNumber(static_cast<float>(rt.clock().unscaledTime))
                  << " s" << std::endl;
    };
    report();
    const long frames = std::lround(std::ceil(seconds / common.frameTime - 1e-6));
    for (long i = 1; i < frames && !engine::Application::quitRequested(); ++i) {
        rt.frame();
        report();
    }
    if (recorder) {
        recorder->finish();
        std::string error;
        if (!recorder->recording().save(recordFile, error)) {
            std::cerr << "tendays: " << error << "\n";
            return 2;
        }
        std::cout << "state " << recorder->recording().state << std::endl;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Ten Days: survive ten days on a wild island"};
    app.require_subcommand(1);

    CommonOptions common;
    double seconds = 30;
    CLI::App* playCommand = app.add_subcommand("play", "Play the game (headless until a window exists)");
    common.addTo(*playCommand, engine::Application::defaultDataPath().string());
    playCommand->add_option("--seconds", seconds, "Unscaled seconds to run before stopping")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    std::string playRecord;
    playCommand->add_option("--record", playRecord, "Record the session's inputs to this file (see replay)");

    std::vector<std::string> files;
    CLI::App* scriptCommand = app.add_subcommand("script", "Run scenario scripts against the game");
    common.addTo(*scriptCommand, "a new temporary folder for each file");
    scriptCommand->add_option("files", files, "Scenario script files")->required();

    AutoplayCommand autoplay;
    autoplay.addTo(app);
    ReplayCommand replay;
    replay.addTo(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A command line that cannot be run exits 2, like a script line that cannot.
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (playCommand->parsed()) return play(common, seconds, playRecord);
    if (scriptCommand->parsed()) {
        std::vector<std::filesystem::path> paths(files.begin(), files.end());
        engine::ScriptRunner runner(common.hostOptions(), std::cout);
        return runner.runFiles(paths);
    }
    if (autoplay.command->parsed()) return autoplay.run();
    return replay.run();
}
