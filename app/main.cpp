// tendays: the game (play), the scenario console (script), the mission bot (autoplay) and
// the playback of recorded sessions (replay).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

#include "CommonOptions.h"
#include "SessionCommands.h"
#include "engine/console/ScriptRunner.h"
#include "engine/core/Math.h"
#include "engine/packages/AdOverlay.h"
#include "engine/packages/AdSimulator.h"
#include "engine/platform/GameHost.h"
#include "engine/session/SessionRecorder.h"
#include "engine/window/DesktopBackend.h"

namespace {
// The window options of play and script, which bind their flags to one shared object. A field the
// chosen command has no flag for keeps the value given here: play has no --max-speed, script no
// --headless or --fullscreen.
struct WindowChoice {
    bool headless = false;
    bool fullscreen = false;
    bool maxSpeed = false;
    bool shadowMap = false;
    std::string size = "1280x720";
};

// player is true for play and false for script --window, which therefore takes no player input,
// does not run in real time and has vsync off even without --max-speed.
engine::DesktopOptions desktopOptions(const CommonOptions& common, const WindowChoice& choice, bool player) {
    engine::DesktopOptions o;
    // The result goes unchecked because kWindowSize has already refused any other shape, and the
    // default has the right one.
    std::sscanf(choice.size.c_str(), "%dx%d", &o.window.width, &o.window.height);
    o.window.fullscreen = choice.fullscreen;
    o.playerInput = player;
    o.realTime = player;
    o.paced = !choice.maxSpeed;
    o.showShadowMap = choice.shadowMap;
    o.window.vsync = player && !choice.maxSpeed;
    std::filesystem::path content = common.contentDir.empty() ? engine::GameHost::defaultContentDir()
                                                              : std::filesystem::path(common.contentDir);
    o.bindings = content / "input.json";
    return o;
}

// Launches the boot scene, runs frames for the given unscaled time (or, in a window, until
// it is closed) and reports each scene the game enters.
int play(const CommonOptions& common, double seconds, bool secondsGiven, const WindowChoice& choice,
         const std::string& recordFile) {
    // Declared before the host, which gets a pointer to it as presenter: locals are destroyed in
    // reverse order, so the backend outlives the host.
    engine::DesktopBackend backend;
    bool windowed = false;
    if (!choice.headless && engine::Window::displayPresent()) {
        std::string error;
        windowed = backend.open(desktopOptions(common, choice, true), error);
        if (!windowed) std::cerr << "tendays: playing headless: " << error << "\n";
    }
    engine::GameHostOptions options = common.hostOptions();
    if (windowed) options.presenter = &backend;
    engine::GameHost host(options);
    if (!host.ok()) {
        std::cerr << "tendays: " << host.error() << "\n";
        return 2;
    }
    std::unique_ptr<engine::SessionRecorder> recorder;
    if (!recordFile.empty()) recorder = std::make_unique<engine::SessionRecorder>(host);
    // A window's frames take real time: the recording keeps each one's length.
    if (recorder && windowed) backend.setFrameTimeListener([&](double dt) { recorder->noteFrameTime(dt); });
    engine::Runtime& rt = host.runtime();
    // These switches are set before host.start(), so they already hold when the boot scene loads.
    if (windowed) {
        engine::Application::setLaunchesOpener(true);
        // A player in a window sees the ad flow: the simulated services fill every request and
        // an ad plays as a full-screen panel with its close button.
        engine::ads::AdOverlay::setEnabled(true);
        engine::ads::AdSimulator::setFillAll(true);
    }
    if (!host.start()) {
        std::cerr << "tendays: the boot scene '" << rt.buildList().front() << "' did not load\n";
        return 2;
    }
    std::string current;
    // Prints when the scene's name differs from the last one printed, so loading the same scene
    // again is not reported. current starts empty, so the first call names the boot scene.
    auto report = [&] {
        if (rt.scene().name() == current) return;
        current = rt.scene().name();
        std::cout << "scene " << current << " at " << engine::formatNumber(static_cast<float>(rt.clock().unscaledTime))
                  << " s" << std::endl;
    };
    report();
    if (windowed) {
        // Without --seconds the time test is skipped and the default of 30 has no effect here; it
        // limits the headless run below.
        while (!backend.closed() && !engine::Application::quitRequested() &&
               (!secondsGiven || rt.clock().unscaledTime < seconds)) {
            rt.frame();
            report();
        }
    } else {
        // Rounds up to whole frames: at 1/60 s, 30 s is 1800 frames and 0.04 s is 3. Taking off
        // 1e-6 keeps a quotient that rounding has left just above a whole number from gaining a
        // frame.
        const long frames = std::lround(std::ceil(seconds / common.frameTime - 1e-6));
        // Counting from 1 lets host.start() stand for the first frame, so 1800 frames make 1799
        // calls here; with --seconds 0 the loop does not run.
        for (long i = 1; i < frames && !engine::Application::quitRequested(); ++i) {
            rt.frame();
            report();
        }
    }
    // finish() comes before the recording is saved and its state is read. The state line follows a
    // successful save, so a failed one exits 2 without it.
    if (recorder) {
        recorder->finish();
        std::string error;
        if (!recorder->recording().save(recordFile, error)) {
            std::cerr << "tendays: " << error << "\n";
            return 2;
        }
        std::cout << "state " << recorder->recording().state << std::endl;
        backend.setFrameTimeListener(nullptr);
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Ten Days: survive ten days on a wild island"};
    // Exactly one subcommand must be given, which is why the last return of main needs no test:
    // what is left is replay.
    app.require_subcommand(1);

    // play and script write to this one object, while autoplay and replay each have their own.
    // Since one subcommand runs, the shared fields hold just its values.
    CommonOptions common;
    double seconds = 30;
    WindowChoice windowChoice;
    CLI::App* playCommand =
        app.add_subcommand("play", "Play the game: in a window when a display is present, else headless");
    common.addTo(*playCommand, engine::Application::defaultDataPath().string());
    playCommand->add_option("--seconds", seconds, "Unscaled seconds to run before stopping (a window runs until closed)")
        ->check(kRunSeconds)
        ->capture_default_str();
    playCommand->add_flag("--headless", windowChoice.headless, "Run without a window even when a display is present");
    playCommand->add_flag("--fullscreen", windowChoice.fullscreen, "Open the window full screen (F11 toggles)");
    playCommand->add_flag("--shadow-map", windowChoice.shadowMap, "Show the sun's shadow map in a corner of the window");
    playCommand->add_option("--window-size", windowChoice.size, "The window's size in pixels")
        ->check(kWindowSize)
        ->capture_default_str();
    std::string playRecord;
    playCommand->add_option("--record", playRecord, "Record the session's inputs to this file (see replay)");

    std::vector<std::string> files;
    CLI::App* scriptCommand = app.add_subcommand("script", "Run scenario scripts against the game");
    common.addTo(*scriptCommand, "a new temporary folder for each file");
    scriptCommand->add_option("files", files, "Scenario script files")->required();
    bool scriptWindow = false;
    scriptCommand->add_flag("--window", scriptWindow, "Draw every frame in a window (and allow `screenshot`)");
    scriptCommand->add_flag("--max-speed", windowChoice.maxSpeed,
                            "With --window: draw frames as fast as they come, not at the frame time");
    scriptCommand->add_flag("--shadow-map", windowChoice.shadowMap,
                            "With --window: show the sun's shadow map in a corner of the window");
    scriptCommand->add_option("--window-size", windowChoice.size, "With --window: the window's size in pixels")
        ->check(kWindowSize)
        ->capture_default_str();

    AutoplayCommand autoplay;
    autoplay.addTo(app);
    ReplayCommand replay;
    replay.addTo(app);

    try {
        // CLI11 reports --help by throwing too; app.exit prints the text and returns 0 for it,
        // which the handler passes on.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A command line that cannot be run exits 2, like a script line that cannot.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // count() tells a typed --seconds 30 from the default of the same value, which matters in a
    // window.
    if (playCommand->parsed())
        return play(common, seconds, playCommand->count("--seconds") > 0, windowChoice, playRecord);
    if (scriptCommand->parsed()) {
        std::vector<std::filesystem::path> paths(files.begin(), files.end());
        engine::GameHostOptions options = common.hostOptions();
        engine::DesktopBackend backend;
        // Unlike play, script does not fall back to headless: with --window, a missing display or
        // a failed open exits 2.
        if (scriptWindow) {
            std::string error;
            if (!engine::Window::displayPresent()) error = "no display (DISPLAY is not set)";
            if (!error.empty() || !backend.open(desktopOptions(common, windowChoice, false), error)) {
                std::cerr << "tendays: --window: " << error << "\n";
                return 2;
            }
            options.presenter = &backend;
        }
        engine::ScriptRunner runner(options, std::cout);
        return runner.runFiles(paths);
    }
    if (autoplay.command->parsed()) return autoplay.run();
    return replay.run();
}
