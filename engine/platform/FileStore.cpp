/*
 * Replaces, reads, tests and removes whole files, keeping no state between calls. A write fills a
 * sibling temporary file, flushes it, renames it over the target and then flushes the folder, and
 * that order is what protects the old contents.
 */
#include "engine/platform/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

bool FileStore::writeAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    // A failure here is not checked, because the open below then fails and supplies the message.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Being in the same folder keeps the rename within one file system, where it is atomic.
    const std::string tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = tmp + ": " + std::strerror(errno);
        return false;
    }
    size_t off = 0;
    bool ok = true;
    while (ok && off < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        // A signal interrupted the call before any byte was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else off += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // Read before close and unlink, which may change errno.
    if (!ok) error = tmp + ": " + std::strerror(errno);
    ::close(fd);
    if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself last through a power cut; failure here does not
    // change the result.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
    std::filesystem::remove(file, ec);
    // Judged by the outcome rather than by the error code.
    return !exists(file);
}

}  // namespace engine
