// tendays: the game (play), the scenario console (script) and the mission bot (autoplay).
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

#include "CommonOptions.h"
#include "engine/console/ScriptRunner.h"
#include "engine/core/Math.h"
#include "engine/platform/GameHost.h"

namespace {
// Headless until a window backend exists: launches the boot scene, runs frames for the
// given unscaled time and reports each scene the game enters.
int play(const CommonOptions& common, double seconds) {
    engine::GameHost host(common.hostOptions());
    if (!host.ok()) {
        std::cerr << "tendays: " << host.error() << "\n";
        return 2;
    }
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

    std::vector<std::string> files;
    CLI::App* scriptCommand = app.add_subcommand("script", "Run scenario scripts against the game");
    common.addTo(*scriptCommand, "a new temporary folder for each file");
    scriptCommand->add_option("files", files, "Scenario script files")->required();

    CLI::App* autoplayCommand = app.add_subcommand("autoplay", "Let a bot play missions and print a table");
    common.addTo(*autoplayCommand, engine::Application::defaultDataPath().string());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A command line that cannot be run exits 2, like a script line that cannot.
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (playCommand->parsed()) return play(common, seconds);
    if (scriptCommand->parsed()) {
        std::vector<std::filesystem::path> paths(files.begin(), files.end());
        engine::ScriptRunner runner(common.hostOptions(), std::cout);
        return runner.runFiles(paths);
    }
    std::cerr << "tendays: autoplay is not available yet\n";
    return 2;
}
