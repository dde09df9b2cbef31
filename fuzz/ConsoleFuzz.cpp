// The console: every line through the lexer and every word through the reference parser,
// then the whole input as script lines through the interpreter on a fresh host, going on
// past failed lines as an on-screen console does. A line may fail (ScriptError); any other
// exception, a crash, a hang or a leak is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "engine/console/Chain.h"
#include "engine/console/CommandInterpreter.h"
#include "engine/console/Lexer.h"
#include "engine/console/ScriptError.h"

namespace {
// Three seconds of game per input: a `wait 3600` does not read as a hang, and the inputs that
// load the island (most of them) stay cheap. Longer play is what the script tests are for. In
// the yard a second is enough for bodies to land, agents to walk and the UI to answer, and
// frames are most of what its inputs cost.
#ifdef TENDAYS_FUZZ_YARD
constexpr long kFrameBudget = 60;
#else
constexpr long kFrameBudget = 180;
#endif

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

[[noreturn]] void unexpected(const std::string& line, const char* what) {
    std::fprintf(stderr, "line '%s' threw: %s\n", line.c_str(), what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines = linesOf(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& line : lines) {
        try {
            for (const engine::Token& t : engine::Lexer::tokenize(line)) {
                if (t.kind != engine::TokenKind::Word) continue;
                try {
                    static_cast<void>(engine::Chain::parse(t.text));
                } catch (const engine::ScriptError&) {
                }
            }
        } catch (const engine::ScriptError&) {
        } catch (const std::exception& e) {
            unexpected(line, e.what());
        }
    }

    auto host = fuzz::freshHost();
    std::ostringstream out;
    engine::CommandInterpreter interpreter(*host, out, fuzz::dataFolder());
    interpreter.setFrameBudget(kFrameBudget);
    for (const auto& line : lines) {
        try {
            interpreter.execute(line);
        } catch (const engine::ScriptError&) {
        } catch (const std::exception& e) {
            unexpected(line, e.what());
        }
    }
    return 0;
}
