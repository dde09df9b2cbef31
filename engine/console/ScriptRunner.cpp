/*
 * Each script is read whole into memory, then its lines go one by one to a CommandInterpreter over
 * a GameHost built for that file alone. Control runs from runFiles through runFile to runLines,
 * and a ScriptStatus comes back up the same way. The first line that throws ends its file, but the
 * remaining files still run.
 */
#include "engine/console/ScriptRunner.h"

#include <fstream>
#include <string>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/TemporaryFolder.h"

namespace engine {
namespace {
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

ScriptStatus ScriptRunner::runFile(const std::filesystem::path& file) {
    const std::string name = printable(file.string());
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        out_ << name << ": a folder, not a script" << std::endl;
        return ScriptStatus::Malformed;
    }
    std::ifstream in(file);
    if (!in) {
        out_ << name << ": cannot read the script" << std::endl;
        return ScriptStatus::Malformed;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A given data folder is shared by all files, so what one script stores there can be seen by
    // the next.
    if (!options_.dataDir.empty()) return runLines(file, lines, options_.dataDir);
    TemporaryFolder folder("tendays-script");
    if (folder.path().empty()) {
        out_ << name << ": cannot create a temporary data folder" << std::endl;
        return ScriptStatus::Malformed;
    }
    return runLines(file, lines, folder.path());
}

ScriptStatus ScriptRunner::runLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                                    const std::filesystem::path& dataDir) {
    // Clearing happens before a run, not after, so a script that stopped early leaves nothing of
    // this state to the next.
    ConsoleRegistry::resetAll();
    Log::clearLines();
    Application::reset();
    // Changes a copy: writing the temporary path into options_ would make the next file take it
    // for a given data folder.
    GameHostOptions options = options_;
    options.dataDir = dataDir;
    GameHost host(options);
    CommandInterpreter interpreter(host, out_, file.parent_path());
    for (size_t i = 0; i < lines.size(); ++i) {
        ScriptStatus status = ScriptStatus::Passed;
        std::string message;
        try {
            interpreter.execute(lines[i]);
            continue;
        } catch (const ScriptError& e) {
            // ScriptError is itself a std::exception, so it must be caught first, or a failed
            // expectation would be reported as Malformed.
            status = e.status();
            message = e.what();
        } catch (const std::exception& e) {
            status = ScriptStatus::Malformed;
            message = std::string("the line stopped on an unexpected error: ") + e.what();
        }
        // The line and what it found come from outside (the script, the game's texts and files).
        out_ << printable(file.string()) << ":" << (i + 1) << ": " << printable(trimmed(lines[i])) << ": "
             << printable(message) << std::endl;
        return status;
    }
    return ScriptStatus::Passed;
}

int ScriptRunner::runFiles(const std::vector<std::filesystem::path>& files) {
    int passed = 0, failed = 0, worst = 0;
    for (const auto& f : files) {
        int status = static_cast<int>(runFile(f));
        (status == 0 ? passed : failed)++;
        // Statuses grow with severity: files ending 0, 2 and 1 print "1 passed, 2 failed" and
        // return 2. An empty list returns 0.
        worst = std::max(worst, status);
    }
    out_ << passed << " passed, " << failed << " failed" << std::endl;
    return worst;
}

}  // namespace engine
