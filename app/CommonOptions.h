// The options every subcommand of `tendays` takes, and the game host they describe.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "engine/platform/GameHost.h"

// A window's size on the command line: "WIDTHxHEIGHT", each 64 to 16384 pixels.
extern const CLI::Validator kWindowSize;
// How long `play --seconds` runs: 0 to a day, so that its frames at the shortest frame time
// still count in a long.
constexpr double kLongestRunSeconds = 86400;
extern const CLI::Validator kRunSeconds;

struct CommonOptions {
    std::string dataDir;
    std::string contentDir;
    std::string platform = "android";
    std::string logLevel = "warning";
    double frameTime = 1.0 / 60.0;
    uint64_t seed = 1;

    // `dataDirDefault` says what an absent --data-dir means for this command.
    void addTo(CLI::App& command, const std::string& dataDirDefault);
    // Sets the log's echo level too: it belongs to the process, not to one host.
    [[nodiscard]] engine::GameHostOptions hostOptions() const;
};
