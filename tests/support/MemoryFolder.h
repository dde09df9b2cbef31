// A data folder in memory-backed storage where there is one, removed at the end. A killed
// process loses nothing the kernel already holds, so there, where a flush waits for no disk,
// the crash and concurrency tests see the same outcomes faster.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

struct MemoryFolder {
    std::filesystem::path path;
    MemoryFolder(const std::filesystem::path& otherwise, const std::string& name)
        : path(std::filesystem::is_directory("/dev/shm")
                   ? std::filesystem::path("/dev/shm") / ("tendays-" + name + "-" + std::to_string(getpid()))
                   : otherwise) {
        std::filesystem::remove_all(path);
    }
    ~MemoryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
};
