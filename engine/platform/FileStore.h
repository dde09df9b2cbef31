// Files under the app's persistent data folder that are not preferences: caches of web
// data. A write replaces the file whole through StoreWriter (a temporary of its own beside
// it, flushed, renamed over the old file, under the folder's lock), so a reader never meets a
// half-written file, however many processes write the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileStore {
public:
    // False with `error` set when the file could not be written; the old file then stays.
    static bool writeAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // False when the file cannot be read.
    static bool read(const std::filesystem::path& file, std::string& bytes);
    [[nodiscard]] static bool exists(const std::filesystem::path& file);
    // True when the file is gone afterwards (also when it never existed).
    static bool remove(const std::filesystem::path& file);
};

}  // namespace engine
