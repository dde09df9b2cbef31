#include "engine/platform/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}
}  // namespace

void Analytics::customEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& entry : parameters)
        std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    nlohmann::ordered_json event;
    event["event"] = name;
    event["params"] = std::move(params);
    // Text from outside (a player's name, say) must not break the line format.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The record in memory serves the console; a long session must not grow it without
    // bound, so the oldest half goes once it is full (the file keeps everything).
    if (lines().size() >= kKeptEvents) lines().erase(lines().begin(), lines().begin() + kKeptEvents / 2);
    lines().push_back(line);
    const auto file = Application::persistentDataPath() / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!(out << line << '\n')) Log::warning("analytics: cannot append to " + file.string());
}

const std::vector<std::string>& Analytics::sent() { return lines(); }
void Analytics::reset() { lines().clear(); }

}  // namespace engine
