#include "SessionCommands.h"

#include <iostream>
#include <memory>

#include "bot/Autoplay.h"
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
    command->add_option("--open-days", openDays, "Start from a save with this many days open (1: a fresh install)")
        ->check(CLI::Range(1, 10));
}

int AutoplayCommand::run() const {
    bot::AutoplayOptions options;
    options.host = common.hostOptions();
    options.lastMission = all || mission == 0 ? 10 : mission;
    options.firstMission = all || mission == 0 ? 1 : mission;
    options.recordFile = record;
    options.trace = trace;
    options.openDays = openDays;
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
    std::unique_ptr<engine::TemporaryFolder> scratch;
    if (dataDir.empty()) {
        scratch = std::make_unique<engine::TemporaryFolder>("tendays-replay");
        if (scratch->path().empty()) {
            std::cerr << "tendays: cannot create a temporary data folder\n";
            return 2;
        }
        dataDir = scratch->path();
    }
    engine::SessionPlayer::Result r = engine::SessionPlayer::play(recording, dataDir, host.contentDir);
    if (!r.ok) {
        std::cerr << "tendays: " << r.error << "\n";
        return 2;
    }
    std::cout << "replayed " << r.frames << " frames";
    if (r.unappliedInputs > 0) std::cout << " (" << r.unappliedInputs << " inputs did not take effect)";
    std::cout << "\nstate " << r.state << std::endl;
    if (!recording.state.empty() && recording.state != r.state) {
        std::cerr << "tendays: the replay ended in state " << r.state << ", the recording in " << recording.state << "\n";
        return 1;
    }
    return 0;
}
