/*
 * Keeps the log's lines in memory, echoes the serious ones to stderr and passes them to
 * subscribers. The four level functions all go through write(), which stores the line, then echoes
 * it, then raises the event. All of it shares one LogState, with no locking.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    Event<const LogMessage&> event;
    std::vector<std::string> lines;
    LogKind echoLevel = LogKind::Warning;
    bool echo = true;
    // True while the event is being raised; write() tests it to stop recursion.
    bool writing = false;
};
// Built on first use, so logging works even from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogKind k) {
    switch (k) {
        case LogKind::Log: return "";
        case LogKind::Warning: return "warning: ";
        case LogKind::Error: return "error: ";
        case LogKind::Exception: return "exception: ";
    }
    return "";
}
}  // namespace

Event<const LogMessage&>& Log::messageReceived() { return state().event; }

void Log::info(std::string_view text) { write(LogKind::Log, text); }
void Log::warning(std::string_view text) { write(LogKind::Warning, text); }
void Log::error(std::string_view text) { write(LogKind::Error, text); }
void Log::exception(std::string_view text, std::string_view stackTrace) {
    write(LogKind::Exception, text, stackTrace);
}

void Log::write(LogKind kind, std::string_view text, std::string_view stackTrace) {
    LogState& s = state();
    // The kept lines serve scripts and the on-screen log; a long session must not grow
    // without bound, so the oldest half goes once the record is full.
    if (s.lines.size() >= Log::kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + Log::kKeptLines / 2);
    // A line logged by a subscriber is still kept and echoed; it only raises no event of its own.
    s.lines.emplace_back(text);
    // Relies on LogKind being declared from least to most severe.
    if (s.echo && static_cast<int>(kind) >= static_cast<int>(s.echoLevel)) {
        std::fprintf(stderr, "%s%.*s\n", prefix(kind), static_cast<int>(text.size()), text.data());
        if (!stackTrace.empty())
            std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
    // A subscriber that logs from its handler must not recurse forever.
    if (s.writing) return;
    s.writing = true;
    LogMessage msg{kind, std::string(text), std::string(stackTrace)};
    s.event.raise(msg);
    s.writing = false;
}

void Log::setEchoLevel(LogKind minimum) { state().echoLevel = minimum; }
void Log::setEchoEnabled(bool on) { state().echo = on; }

// Names are case-sensitive, and an unknown one leaves `out` unchanged.
bool Log::parseLevel(std::string_view name, LogKind& out) {
    if (name == "info" || name == "log") out = LogKind::Log;
    else if (name == "warning") out = LogKind::Warning;
    else if (name == "error") out = LogKind::Error;
    else if (name == "exception") out = LogKind::Exception;
    else return false;
    return true;
}

const std::vector<std::string>& Log::lines() { return state().lines; }
// Swapping with an empty vector releases the memory, which clear() would keep.
void Log::clearLines() { std::vector<std::string>().swap(state().lines); }

}  // namespace engine
