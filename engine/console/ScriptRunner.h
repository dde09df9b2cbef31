// Runs scenario script files, each in a fresh process state: a fresh game host whose
// preference store lives in a new temporary data folder (unless a data folder is given), the
// log lines and application records cleared. A failure prints "FILE:LINE: line: what was
// found instead" and ends that file; a run ends with "N passed, M failed".
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/console/ScriptError.h"
#include "engine/platform/GameHost.h"

namespace engine {

class ScriptRunner {
public:
    // `host.dataDir` empty: each file gets a temporary data folder of its own.
    ScriptRunner(GameHostOptions host, std::ostream& out) : options_(std::move(host)), out_(out) {}

    ScriptStatus runFile(const std::filesystem::path& file);
    // Runs every file and prints the summary. Returns 0 when all passed, else the worst status.
    int runFiles(const std::vector<std::filesystem::path>& files);

private:
    ScriptStatus runLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                          const std::filesystem::path& dataDir);

    GameHostOptions options_;
    std::ostream& out_;
};

}  // namespace engine
