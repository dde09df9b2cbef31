// Builds the navigation mesh of every scene of the build list into a folder, with the
// browser build's own code (run under node), so the page's pack ships meshes whose keys are
// the ones the page computes and no load in the browser builds one.
//   node tendays_navpack.js CONTENT_DIR OUT_DIR
// OUT_DIR/navcache/ then holds one .navmesh file per scene with navigation.
#include <filesystem>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tendays_navpack CONTENT_DIR OUT_DIR\n";
        return 2;
    }
    engine::GameHostOptions options;
    options.contentDir = argv[1];
    options.dataDir = argv[2];
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir / "navcache", ec);
    std::filesystem::create_directories(options.dataDir, ec);
    engine::GameHost host(options);
    if (!host.ok()) {
        std::cerr << "tendays_navpack: " << host.error() << "\n";
        return 2;
    }
    if (!host.start()) {
        std::cerr << "tendays_navpack: the boot scene did not load\n";
        return 2;
    }
    engine::Runtime& rt = host.runtime();
    const std::vector<std::string> scenes = rt.buildList();
    for (const std::string& name : scenes) {
        engine::SceneManager::loadScene(name);
        rt.frames(2);
        std::cout << "navpack: " << name << "\n";
    }
    std::cout << "navpack: " << engine::NavMeshCache::buildCount() << " meshes built into "
              << (options.dataDir / "navcache").string() << std::endl;
    return 0;
}
