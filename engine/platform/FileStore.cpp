#include "engine/platform/FileStore.h"

#include <fstream>
#include <sstream>

#include "engine/platform/StoreLock.h"
#include "engine/platform/StoreWriter.h"

namespace engine {

bool FileStore::writeAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    StoreWriter out(file, 0644);
    if (out.write(bytes) && out.commit()) return true;
    error = out.error();
    return false;
}

bool FileStore::read(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    return !in.bad();
}

bool FileStore::exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool FileStore::remove(const std::filesystem::path& file) {
    std::error_code ec;
    {
        // Not in the middle of another process's save of it. A folder that cannot be locked
        // (gone, or read-only) is one where the removal itself says what happens.
        const StoreLock lock(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
        std::filesystem::remove(file, ec);
    }
    return !exists(file);
}

}  // namespace engine
