/*
 * Takes one line at a time, splits it into tokens and passes the stream, with the command word
 * already consumed, to the handler registered for that word. Handlers call back into the same
 * object to run frames and to turn seconds into frame counts. The running total of frames lasts as
 * long as the interpreter, so a budget covers all its lines together. Errors leave as ScriptError
 * for the caller to handle.
 */
#include "engine/console/CommandInterpreter.h"

#include <algorithm>
#include <cmath>

#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/core/Math.h"
#include "engine/platform/GameHost.h"

namespace engine {

CommandInterpreter::CommandInterpreter(GameHost& host, std::ostream& out, std::filesystem::path scriptDir)
    : host_(host), out_(out), scriptDir_(std::move(scriptDir)), evaluator_(host) {}

void CommandInterpreter::execute(std::string_view line) {
    TokenStream in(Lexer::tokenize(line));
    // A line without tokens is accepted and does nothing.
    if (in.atEnd()) return;
    const Token& word = in.next("a command");
    if (word.kind != TokenKind::Word) throw ScriptError::malformed("a line starts with a command, not " + word.shown());
    if (const auto* command = ConsoleRegistry::command(word.text)) {
        (*command)(*this, in);
        return;
    }
    // Asked only after the command lookup has failed, so a registered word takes precedence over
    // this message.
    if (const char* missing = ConsoleRegistry::missingSubsystem(word.text))
        throw ScriptError::malformed("'" + word.text + "' is not available: this build has no " + missing + " yet");
    throw ScriptError::malformed("unknown command '" + word.text + "'");
}

void CommandInterpreter::runFrames(int n) {
    if (frameBudget_ > 0) {
        // Compares with what is left, before any frame runs, so a request is run in full or not at
        // all. With a budget of 100 and 90 frames run, 10 more pass and 11 are refused.
        if (n > frameBudget_ - framesRun_)
            throw ScriptError::failed("the frame budget of " + std::to_string(frameBudget_) + " frames is spent");
        framesRun_ += n;
    }
    Runtime& rt = host_.runtime();
    for (int i = 0; i < n; ++i) rt.frame();
}

int CommandInterpreter::framesFor(double seconds) const {
    double dt = host_.runtime().clock().fixedFrameTime;
    // A hair under a whole frame still needs that frame; rounding noise must not add one.
    double frames = std::ceil(seconds / dt - 1e-6);
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // values that are too large. It must come before the cast to int, which is undefined for such
    // values.
    if (!(frames <= kMaxFrames))
        throw ScriptError::malformed(formatNumber(seconds) + " s is more than " + std::to_string(kMaxFrames) +
                                     " frames of " + formatNumber(dt) + " s");
    return std::max(0, static_cast<int>(frames));
}

}  // namespace engine
