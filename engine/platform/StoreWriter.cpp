/*
 * A save runs in one order: the constructor locks the folder and clears stale temporaries, write()
 * fills a new one, commit() renames it over the target. temporary_ links the steps: while it is
 * set, the destructor and fail() unlink that file, and commit() refuses to run without it.
 * Injected faults are turned into errno values, so they take the same paths as real ones.
 */
#include "engine/platform/StoreWriter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/FileFaults.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTemporarySuffix = ".tmp-";
constexpr size_t kUniquePart = 6;  // the XXXXXX of mkostemp

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Everything or false with errno set. An armed fault writes half first, as a disk that fills
// up part way does. The halves go one after the other, so that a test can stop the process
// between them, as a kill in the middle of a write does.
bool writeAll(int fd, std::string_view data) {
    // Five bytes go out as 2 then 3; with a fault armed only the first 2 are written. Empty data
    // skips the loop and succeeds.
    const size_t half = data.size() / 2;
    const int fault = FileFaults::check(FileFaults::Step::Write);
    const size_t end = fault ? half : data.size();
    size_t off = 0;
    while (off < end) {
        const size_t upTo = off < half ? half : end;
        const ssize_t n = ::write(fd, data.data() + off, upTo - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
        if (off == half) FileFaults::passed();
    }
    if (fault) errno = fault;
    return fault == 0;
}

}  // namespace

// lock_ is built from the member file_, not the moved-from parameter, so file_ must stay declared
// before lock_.
StoreWriter::StoreWriter(fs::path file, mode_t mode) : file_(std::move(file)), mode_(mode), lock_(folderOf(file_)) {
    if (!lock_.held()) {
        error_ = lock_.error();
        return;
    }
    removeLeftovers();
}

StoreWriter::~StoreWriter() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool StoreWriter::fail(const std::string& what, int error) {
    // `what` may be temporary_ itself, so the message is built before the clear.
    error_ = what + ": " + std::strerror(error);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
}

// This file's temporaries (and the one fixed name earlier versions used), regular files only.
void StoreWriter::removeLeftovers() {
    const std::string name = file_.filename().string();
    const std::string prefix = name + kTemporarySuffix;
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(file_), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // For prefs.dat the prefix has 14 characters, so only 20-character names match;
        // prefs.dat.bak.tmp-Ab12Cd belongs to another target and stays.
        const bool ours = (entry.size() == prefix.size() + kUniquePart && entry.compare(0, prefix.size(), prefix) == 0) ||
                          entry == name + ".tmp";
        std::error_code kind;
        if (ours && it->symlink_status(kind).type() == fs::file_type::regular && ::unlink(it->path().c_str()) == 0)
            FileFaults::passed();
    }
}

bool StoreWriter::write(std::string_view bytes) {
    if (!lock_.held()) return false;
    // A second write also drops the first temporary, so a later commit() returns false.
    if (!temporary_.empty()) return fail(temporary_, EEXIST);  // one write per save
    std::string pattern = file_.string() + kTemporarySuffix + std::string(kUniquePart, 'X');
    int fd = -1;
    if (int e = FileFaults::check(FileFaults::Step::Open)) errno = e;
    else fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return fail("no temporary file can be made beside " + file_.string(), errno);
    temporary_ = pattern;
    FileFaults::passed();
    // mkostemp creates the file with mode 0600; fchmod sets mode_ exactly, unaffected by the
    // umask.
    bool ok = ::fchmod(fd, mode_) == 0 && writeAll(fd, bytes);
    if (ok) {
        FileFaults::passed();
        if (int e = FileFaults::check(FileFaults::Step::Sync)) ok = false, errno = e;
        else ok = ::fsync(fd) == 0;
    }
    // Taken before close, which can overwrite errno. A failing close fails the write too, with its
    // own errno if nothing failed earlier.
    const int saved = ok ? 0 : errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) return fail(temporary_, saved ? saved : errno);
    FileFaults::passed();
    return true;
}

namespace {
std::function<void(const std::filesystem::path&)>& durableHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}
}  // namespace

bool StoreWriter::commit() {
    if (temporary_.empty()) {
        // An earlier error is kept, so the caller still sees why write() failed.
        if (error_.empty()) error_ = file_.string() + ": nothing was written to put in place";
        return false;
    }
    const int fault = FileFaults::check(FileFaults::Step::Rename);
    // The temporary lies in the target's own folder, which keeps the rename within one file system
    // and therefore atomic.
    if (fault || ::rename(temporary_.c_str(), file_.c_str()) != 0) return fail(file_.string(), fault ? fault : errno);
    temporary_.clear();
    FileFaults::passed();
    if (const int dir = ::open(folderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    FileFaults::passed();
    if (durableHook()) durableHook()(file_);
    return true;
}

void StoreWriter::setDurableHook(std::function<void(const std::filesystem::path& file)> hook) {
    durableHook() = std::move(hook);
}

}  // namespace engine
