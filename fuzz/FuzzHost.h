// What the fuzz targets share: a fresh game host per input, as a script file or a launch gets
// one, with its data folder in memory-backed storage so a save costs no disk flush.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/console/ConsoleRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"

namespace fuzz {

inline const std::filesystem::path& dataFolder() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        return base / ("tendays-fuzz-" + std::to_string(::getpid()));
    }();
    return dir;
}

// A new host on an empty data folder, the process-wide records cleared.
inline std::unique_ptr<engine::GameHost> freshHost() {
    std::error_code ec;
    std::filesystem::remove_all(dataFolder(), ec);
    engine::ConsoleRegistry::resetAll();
    engine::Log::clearLines();
    engine::Application::reset();
    engine::GameHostOptions options;
    options.dataDir = dataFolder();
    // Long runs read a copy of the content, so that editing the tree does not disturb them.
    if (const char* content = std::getenv("TENDAYS_FUZZ_CONTENT")) options.contentDir = content;
    auto host = std::make_unique<engine::GameHost>(options);
    if (!host->ok()) {
        std::fprintf(stderr, "the game content does not load: %s\n", host->error().c_str());
        std::abort();
    }
    return host;
}

// Once per process: the log kept quiet (a fuzzer makes millions of bad inputs on purpose)
// and the data folder removed at the end.
inline void setUp() {
    engine::Log::setEchoEnabled(false);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder(), ec);
    });
}

}  // namespace fuzz
