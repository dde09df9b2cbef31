// One writer at a time in a data folder, across processes: an exclusive lock on the file
// `store.lock` in the folder, held while the object lives. Every save of the folder's files and
// every change a start makes to them (setting a damaged file aside) happens under it. Reads take
// no lock: a file is only ever replaced whole, by a rename, so a reader opens the old file or
// the new one. The kernel lets go of the lock when its process ends, killed or not, so a crash
// never leaves the folder locked. The lock belongs to this object, not to the process: a second
// StoreLock on the same folder waits for the first, in one process as in two.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class StoreLock {
public:
    static constexpr const char* kFileName = "store.lock";

    // Waits until no other holder is left. On failure held() is false and error() says why.
    explicit StoreLock(const std::filesystem::path& folder);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    [[nodiscard]] bool held() const { return fd_ >= 0; }
    // The lock file and the system's reason, e.g. "/data/store.lock cannot be locked: No locks
    // available".
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
