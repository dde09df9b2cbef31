// Settings that are not scene data: store identifiers, web addresses, ad-service ids. They
// live in one file, content/settings.json ({"key": "value", ...}), read once per run.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    // Replaces the settings with the file's contents; false with `error` when unreadable.
    static bool load(const std::filesystem::path& file, std::string& error);
    static void set(const std::string& key, const std::string& value);
    // The value, or "" with an error line naming the missing key.
    [[nodiscard]] static std::string get(const std::string& key);
    [[nodiscard]] static bool has(const std::string& key);
    static void clear();
};

}  // namespace engine
