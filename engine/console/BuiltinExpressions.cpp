// The console's own expression words: the scene, the clock, preferences, the log, opened
// addresses, files in the data folder and component counts.
#include <filesystem>

#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ExpressionEvaluator.h"
#include "engine/console/ScriptError.h"
#include "engine/core/Log.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {
// `text` is how the expression is named when a failed comparison reports its value.
Operand valueOf(Value v, std::string text) {
    Operand op;
    op.value = std::move(v);
    op.text = std::move(text);
    return op;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

// A path inside the data folder: relative, and never climbing out of it.
std::filesystem::path dataRelative(const std::string& text) {
    // The checks look only at the written path, not at the disk. Parts are compared whole, so
    // "saves/../x" is refused while "saves/a..b" is accepted.
    std::filesystem::path p(text);
    if (text.empty()) throw ScriptError::malformed("file needs a path inside the data folder");
    // All three tests are needed on Windows, where "C:x" has a root name and "\x" has a root
    // directory though neither counts as absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        throw ScriptError::malformed("file paths are relative to the data folder; '" + text + "' is absolute");
    for (const auto& part : p)
        if (part == "..") throw ScriptError::malformed("file paths stay inside the data folder; '" + text + "' climbs out with '..'");
    return p;
}

// Each expression returns an operand holding the value at the moment of evaluation, so a command
// that evaluates it again after a frame sees the new state.
const bool registered = [] {
    ConsoleRegistry::addExpression("scene", [](ExpressionEvaluator& ev, TokenStream&) {
        return valueOf(ev.host().runtime().scene().name(), "scene");
    });
    ConsoleRegistry::addExpression("timescale", [](ExpressionEvaluator&, TokenStream&) {
        return valueOf(Time::timeScale(), "timescale");
    });
    ConsoleRegistry::addExpression("time", [](ExpressionEvaluator&, TokenStream&) {
        return valueOf(Time::timeSinceLevelLoad(), "time");
    });
    ConsoleRegistry::addExpression("pref", [](ExpressionEvaluator& ev, TokenStream& in) {
        std::string key = in.name("a preference key");
        Operand op;
        op.text = "pref " + key;
        // A key that was never stored gives an absent operand instead of an error. Comparison then
        // treats it as the zero of the other side's type, so an unset key equals 0 or "".
        auto stored = ev.host().prefs().raw(key);
        if (!stored) {
            op.absent = true;
            return op;
        }
        // The store holds one of several types; visiting it builds a Value from the type actually
        // stored, so an int preference compares as a number and a string one as text.
        std::visit([&](const auto& v) { op.value = Value(v); }, *stored);
        return op;
    });
    ConsoleRegistry::addExpression("log", [](ExpressionEvaluator&, TokenStream&) {
        return valueOf(joined(Log::lines()), "log");
    });
    ConsoleRegistry::addExpression("logcount", [](ExpressionEvaluator&, TokenStream& in) {
        const Token& t = in.next("the text to count (a quoted string)");
        // Quotes are required, so a bare word or number after logcount is refused instead of being
        // counted.
        if (t.kind != TokenKind::String) throw ScriptError::malformed("logcount takes a quoted string, not " + t.shown());
        // Counts lines, not occurrences: a line that has the text twice adds one. An empty string
        // is found in every line, so it gives the total number of lines.
        int32_t n = 0;
        for (const auto& line : Log::lines())
            if (line.find(t.text) != std::string::npos) ++n;
        return valueOf(n, "logcount " + t.shown());
    });
    ConsoleRegistry::addExpression("opened", [](ExpressionEvaluator&, TokenStream&) {
        return valueOf(joined(Application::openedURLs()), "opened");
    });
    ConsoleRegistry::addExpression("file", [](ExpressionEvaluator& ev, TokenStream& in) {
        std::string text = in.name("a path inside the data folder");
        std::error_code ec;
        // The error code overload makes a failed lookup come back as false instead of throwing an
        // exception that is not a ScriptError.
        bool exists = std::filesystem::exists(ev.host().options().dataDir / dataRelative(text), ec);
        return valueOf(exists, "file " + text);
    });
    // Resolves the class name before it searches, then adds up the matches in the current and the
    // persistent scene, so objects kept across loads are counted too.
    ConsoleRegistry::addExpression("count", [](ExpressionEvaluator& ev, TokenStream& in) {
        std::string name = in.name("a class name");
        const ClassInfo& cls = ExpressionEvaluator::componentClass(name);
        Runtime& rt = ev.host().runtime();
        size_t n = rt.scene().findComponents(cls, true).size() + rt.persistentScene().findComponents(cls, true).size();
        return valueOf(static_cast<int32_t>(n), "count " + name);
    });
    return true;
}();
}  // namespace
}  // namespace engine
