// What the fuzz targets share: a fresh game host per input, as a script file or a launch gets
// one, with its data folder in memory-backed storage so a save costs no disk flush.
//
// The hosts read a copy of the content made once per process, the same in every scene,
// template, asset and word but for the island's terrain, which is coarser there: every fourth
// height sample and a tenth of the trees (the trees the island's layout fixes, which scenes and
// scripts name by index, all kept). A load of the survival scene then costs a fraction of the
// real one, which is most of what an input costs, while every object of it is still there to
// be loaded, pressed and read.
//
// The console's yard target (TENDAYS_FUZZ_YARD) swaps the game's scenes for the small game in
// fuzz/content, where a fresh host loads a scene in about a millisecond: the console's own
// commands, references and expressions get millions of inputs there, against one of nearly
// every engine component, while the console target on the game's content reaches the game's
// own components at the pace its scenes allow.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/console/ConsoleRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"

namespace fuzz {

inline std::filesystem::path scratch(const std::string& what) {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return base / ("tendays-fuzz-" + what + std::to_string(::getpid()));
}

// The folders live as long as the process (never destroyed), so the clean-up at exit can
// still read them.
inline const std::filesystem::path& dataFolder() {
    static const auto* dir = new std::filesystem::path(scratch(""));
    return *dir;
}

[[noreturn]] inline void cannot(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A terrain asset with every `step`-th sample of each row and column, and its trees thinned to
// the first `fixed` and every tenth after them.
inline void coarsen(nlohmann::json& terrain, size_t fixed) {
    auto& heights = terrain["heights"];
    const int res = terrain.value("heightmapResolution", 0);
    int step = 1;
    for (int s : {4, 2})
        if (step == 1 && res > 64 && (res - 1) % s == 0) step = s;
    if (step > 1 && heights.is_array() && heights.size() == static_cast<size_t>(res) * static_cast<size_t>(res)) {
        const int n = (res - 1) / step + 1;
        nlohmann::json coarse = nlohmann::json::array();
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) coarse.push_back(heights[static_cast<size_t>(z * step * res + x * step)]);
        heights = std::move(coarse);
        terrain["heightmapResolution"] = n;
    }
    auto& trees = terrain["treeInstances"];
    if (!trees.is_array()) return;
    nlohmann::json kept = nlohmann::json::array();
    for (size_t i = 0; i < trees.size(); ++i)
        if (i < fixed || (i - fixed) % 10 == 0) kept.push_back(trees[i]);
    trees = std::move(kept);
}

// The content folder the hosts read (see the top of this file): a copy of TENDAYS_FUZZ_CONTENT
// when that is set (the long runs read a copy taken when they start, so that editing the tree
// does not disturb them), else of the source tree's content.
inline const std::filesystem::path& contentFolder() {
    static const auto* dir = new std::filesystem::path([] {
        namespace fs = std::filesystem;
        const char* from = std::getenv("TENDAYS_FUZZ_CONTENT");
        const fs::path source = from ? fs::path(from) : engine::GameHost::defaultContentDir();
        const fs::path copy = scratch("content-");
        std::error_code ec;
        fs::remove_all(copy, ec);
#ifdef TENDAYS_FUZZ_YARD
        // The yard: the parts of the game's content its from_game.txt names, then its own
        // build list, scenes, templates and assets.
        fs::create_directories(copy, ec);
        std::ifstream parts(fs::path(TENDAYS_FUZZ_YARD) / "from_game.txt");
        for (std::string part; std::getline(parts, part);) {
            if (part.empty() || part[0] == '#') continue;
            fs::copy(source / part, copy / part, fs::copy_options::recursive, ec);
            if (ec) cannot("the game's " + (source / part).string() + " cannot be copied to " + copy.string() + ": " + ec.message());
        }
        fs::copy(TENDAYS_FUZZ_YARD, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) cannot(std::string("the yard ") + TENDAYS_FUZZ_YARD + " cannot be copied to " + copy.string() + ": " + ec.message());
#else
        fs::copy(source, copy, fs::copy_options::recursive, ec);
        if (ec) cannot("the content " + source.string() + " cannot be copied to " + copy.string() + ": " + ec.message());
#endif
        auto read = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return nlohmann::json::parse(ss.str(), nullptr, false);
        };
        const nlohmann::json layout = read(copy / "island" / "layout.json");
        const size_t fixed = layout.is_object() && layout.contains("fixedTrees") ? layout["fixedTrees"].size() : 0;
        for (const auto& e : fs::directory_iterator(copy / "assets", ec)) {
            nlohmann::json doc = read(e.path());
            if (!doc.is_object() || !doc["assets"].is_array()) continue;
            bool changed = false;
            for (auto& a : doc["assets"])
                if (a.is_object() && a.value("type", "") == "TerrainData" && a.contains("heights")) {
                    coarsen(a, layout.is_object() ? fixed : a["treeInstances"].size());
                    changed = true;
                }
            if (changed) std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << doc.dump();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(contentFolder(), ignored);
        });
        return copy;
    }());
    return *dir;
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
    options.contentDir = contentFolder();
    auto host = std::make_unique<engine::GameHost>(options);
    if (!host->ok()) cannot("the game content does not load: " + host->error());
    return host;
}

// Once per process: the log kept quiet (a fuzzer makes millions of bad inputs on purpose) and
// the data folder removed at the end.
inline void setUp() {
    engine::Log::setEchoEnabled(false);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder(), ec);
    });
}

}  // namespace fuzz
