// The engine log: trace lines with a message event subscribers can listen to, echoed to
// stderr from a chosen level up. Game code writes plain lines; warnings and errors come from
// the engine and from bad data; exceptions carry a stack-trace string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LogKind { Log, Warning, Error, Exception };

struct LogMessage {
    LogKind kind = LogKind::Log;
    std::string text;
    std::string stackTrace;
};

class Log {
public:
    // Raised for every line, synchronously, in subscription order.
    static Event<const LogMessage&>& messageReceived();

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void exception(std::string_view text, std::string_view stackTrace);
    static void write(LogKind kind, std::string_view text, std::string_view stackTrace = {});

    // Lines from this level up go to stderr. Default: warnings.
    static void setEchoLevel(LogKind minimum);
    static void setEchoEnabled(bool on);
    static bool parseLevel(std::string_view name, LogKind& out);

    // The lines kept for the console's `log` expression (cleared by `log clear` and when a game
    // host ends): the most recent kKeptLines at most, half of them at least once that many
    // were written. Playing all ten days writes about 7,300 lines, some 70 bytes each; a
    // session of hours must not keep megabytes of them.
    static constexpr size_t kKeptLines = 20000;
    static const std::vector<std::string>& lines();
    static void clearLines();
};

// Shorthand used throughout the game: a plain trace line.
inline void trace(std::string_view text) { Log::info(text); }

}  // namespace engine
