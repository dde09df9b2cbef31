// Runs scenario lines, one at a time, against a running game host: looks the command word up
// in the console registry and hands it the rest of the line. The script runner drives one
// per file; an on-screen console can drive one against the live game.
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "engine/console/ExpressionEvaluator.h"

namespace engine {

class GameHost;

class CommandInterpreter {
public:
    // `scriptDir` is where files a script names (`http serve URL FILE`) are found.
    CommandInterpreter(GameHost& host, std::ostream& out, std::filesystem::path scriptDir);

    // Runs one line; throws ScriptError when it fails or cannot be run.
    void execute(std::string_view line);

    [[nodiscard]] GameHost& host() { return host_; }
    [[nodiscard]] ExpressionEvaluator& evaluator() { return evaluator_; }
    [[nodiscard]] std::ostream& out() { return out_; }
    [[nodiscard]] const std::filesystem::path& scriptDir() const { return scriptDir_; }

    // A day of frames at 60 per second: a longer wait is a typing mistake, not a scenario.
    static constexpr int kMaxFrames = 60 * 60 * 60 * 24;

    void runFrames(int n);
    // A watchdog for unattended runs (a fuzzer, a console driven from outside): a line that
    // would take the interpreter past `frames` frames in all fails instead. 0: no limit.
    void setFrameBudget(long frames) { frameBudget_ = frames; }
    // How many headless frames cover `seconds` of unscaled time (malformed past kMaxFrames).
    [[nodiscard]] int framesFor(double seconds) const;

private:
    GameHost& host_;
    std::ostream& out_;
    std::filesystem::path scriptDir_;
    ExpressionEvaluator evaluator_;
    long frameBudget_ = 0;
    long framesRun_ = 0;
};

}  // namespace engine
