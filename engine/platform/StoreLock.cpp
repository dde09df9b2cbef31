#include "engine/platform/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/FileFaults.h"

namespace engine {

StoreLock::StoreLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = (folder.empty() ? std::filesystem::path(".") : folder) / kFileName;
    int fault = FileFaults::check(FileFaults::Step::Lock);
    int fd = -1;
    if (!fault) {
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A lock file made before the folder became read-only still locks: flock asks for no
        // write access.
        if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fault = errno;
    }
    while (!fault && ::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) fault = errno;
    if (fault) {
        if (fd >= 0) ::close(fd);
        error_ = file.string() + " cannot be locked: " + std::strerror(fault);
        return;
    }
    fd_ = fd;
}

StoreLock::~StoreLock() {
    // Closing the only descriptor of the open file lets go of the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
