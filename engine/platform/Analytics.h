// The analytics service: custom events made of a name and parameters. Each event is
// appended as one JSON line ({"event": NAME, "params": {...}}) to analytics.jsonl in the
// persistent data folder, and kept in memory for the console's `events`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Analytics {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static constexpr const char* kFileName = "analytics.jsonl";

    static void customEvent(const std::string& name, const Parameters& parameters);
    static constexpr size_t kKeptEvents = 256;
    // The events sent since the last reset (the latest kKeptEvents at least), one JSON
    // object each.
    [[nodiscard]] static const std::vector<std::string>& sent();
    static void reset();
};

}  // namespace engine
