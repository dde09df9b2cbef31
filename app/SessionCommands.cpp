/*
 * Runs the bot or a recorded session and turns the outcome into an exit code. Each command works
 * in two stages: addTo() registers the subcommand and binds its options to the struct's fields,
 * then run() reads those fields after parsing. Autoplay goes straight to the bot when headless, or
 * first opens a window whose backend both presents the frames and receives the bot's inputs.
 * Replay loads the recording, picks a data folder, plays it and compares the final states.
 */
#include "SessionCommands.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "bot/Autoplay.h"
#include "engine/window/DesktopBackend.h"
#include "engine/window/SyntheticControls.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/session/SessionPlayer.h"

void AutoplayCommand::addTo(CLI::App& app) {
    command = app.add_subcommand("autoplay", "Let the bot play survival days from a fresh install and print a table");
    common.addTo(*command, "a new temporary folder");
    auto* one = command->add_option("--mission", mission, "Play up to this day (earlier days are played to open it)")
                    ->check(CLI::Range(1, 10));
    auto* every = command->add_flag("--all", all, "Play all ten days");
    one->excludes(every);
    every->excludes(one);
    command->add_option("--record", record, "Record the session's inputs to this file");
    command->add_flag("--trace", trace, "Print what the bot is doing once a game second");
    command->add_flag("--window", window,
                      "Play in the window: every frame drawn, the bot's inputs given as the window's own "
                      "keyboard and mouse events");
    command->add_flag("--max-speed", maxSpeed, "With --window: draw frames as fast as they come, not at the frame time");
    command->add_option("--window-size", windowSize, "With --window: the window's size in pixels")
        ->check(kWindowSize)
        ->capture_default_str();
    command->add_option("--open-days", openDays, "Start from a save with this many days open (1: a fresh install)")
        ->check(CLI::Range(1, 10));
}

int AutoplayCommand::run() const {
    bot::AutoplayOptions options;
    options.host = common.hostOptions();
    // A mission of 0 means the option was not given, as the range check lets through only 1 to 10.
    // So --mission 4 gives first and last day 4, while --all or neither option gives 1 to 10.
    options.lastMission = all || mission == 0 ? 10 : mission;
    options.firstMission = all || mission == 0 ? 1 : mission;
    options.recordFile = record;
    options.trace = trace;
    options.openDays = openDays;
    if (!window) return bot::Autoplay::run(options, std::cout, std::cerr);

    engine::DesktopOptions desktop;
    // The result needs no check here: kWindowSize has already refused a malformed size during
    // parsing, and the default has the same form.
    std::sscanf(windowSize.c_str(), "%dx%d", &desktop.window.width, &desktop.window.height);
    desktop.playerInput = true;  // the bot's hands are the window's events
    desktop.realTime = false;    // the fixed frame time: the same table as headless would give
    desktop.paced = !maxSpeed;
    desktop.window.vsync = false;
    desktop.bindings = (common.contentDir.empty() ? engine::GameHost::defaultContentDir()
                                                  : std::filesystem::path(common.contentDir)) /
                       "input.json";
    engine::DesktopBackend backend;
    std::string error;
    if (!engine::Window::displayPresent()) error = "no display (DISPLAY is not set)";
    // A missing display fills the error first, so the || skips open() and that message is the one
    // printed.
    if (!error.empty() || !backend.open(desktop, error)) {
        std::cerr << "tendays: --window: " << error << "\n";
        return 2;
    }
    engine::SyntheticControls controls(backend);
    // The options hold plain pointers to these two locals, which is why both are declared in this
    // function and live until the bot's run returns.
    options.host.presenter = &backend;
    options.controls = &controls;
    return bot::Autoplay::run(options, std::cout, std::cerr);
}

void ReplayCommand::addTo(CLI::App& app) {
    command = app.add_subcommand("replay", "Play a recorded session back headless and print its final state");
    common.addTo(*command, "a new temporary folder");
    command->add_option("file", file, "The recording (from --record)")->required();
}

int ReplayCommand::run() const {
    engine::SessionRecording recording;
    std::string error;
    if (!engine::SessionRecording::load(file, recording, error)) {
        std::cerr << "tendays: " << error << "\n";
        return 2;
    }
    engine::GameHostOptions host = common.hostOptions();
    std::filesystem::path dataDir = host.dataDir;
    // Declared outside the if so that the folder object outlives the playback that uses its path.
    // It stays null when --data-dir names a folder.
    std::unique_ptr<engine::TemporaryFolder> scratch;
    if (dataDir.empty()) {
        scratch = std::make_unique<engine::TemporaryFolder>("tendays-replay");
        if (scratch->path().empty()) {
            std::cerr << "tendays: cannot create a temporary data folder\n";
            return 2;
        }
        dataDir = scratch->path();
    }
    // Playback takes just the two folders from the host options. The hostOptions() call above has
    // also set the log's echo level by now.
    engine::SessionPlayer::Result r = engine::SessionPlayer::play(recording, dataDir, host.contentDir);
    if (!r.ok) {
        std::cerr << "tendays: " << r.error << "\n";
        return 2;
    }
    std::cout << "replayed " << r.frames << " frames";
    if (r.unappliedInputs > 0) std::cout << " (" << r.unappliedInputs << " inputs did not take effect)";
    std::cout << "\nstate " << r.state << std::endl;
    // A recording without a stored state has nothing to compare and counts as a success. A
    // mismatch returns 1, which scripts can tell from the 2 used when the replay could not run.
    if (!recording.state.empty() && recording.state != r.state) {
        std::cerr << "tendays: the replay ended in state " << r.state << ", the recording in " << recording.state << "\n";
        return 1;
    }
    return 0;
}
