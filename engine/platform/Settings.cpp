/*
 * Keeps string settings in one process-wide table, which load fills from a JSON file and set
 * changes key by key. Lookups go to that table and not back to the file.
 */
#include "engine/platform/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> t;
    return t;
}
}  // namespace

bool Settings::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    JsonReader::Failure failure;
    if (!JsonReader::parse(text.str(), j, failure)) {
        error = file.string() + ": " + failure.describe();
        return false;
    }
    if (!j.is_object()) {
        error = file.string() + ": expected a JSON object of strings";
        return false;
    }
    std::map<std::string, std::string> t;
    for (auto& [k, v] : j.items()) {
        // Skipped before the type check, so this entry may hold any JSON value and never becomes a
        // setting.
        if (k == "comment") continue;
        if (!v.is_string()) {
            error = file.string() + ": setting '" + k + "' must be a string";
            return false;
        }
        t[k] = v.get<std::string>();
    }
    // Reached only once every entry has passed, so a failed load leaves the old settings in place;
    // a good one also drops values added by set.
    table() = std::move(t);
    return true;
}

void Settings::set(const std::string& key, const std::string& value) { table()[key] = value; }

std::string Settings::get(const std::string& key) {
    // find, unlike [], does not insert a missing key, so has stays false for it.
    auto it = table().find(key);
    if (it != table().end()) return it->second;
    Log::error("setting '" + key + "' is missing from settings.json");
    return {};
}

bool Settings::has(const std::string& key) { return table().count(key) > 0; }
void Settings::clear() { table().clear(); }

}  // namespace engine
