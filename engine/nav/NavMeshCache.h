// Built navigation meshes kept for the rest of the run, keyed by scene name and a digest of
// the geometry and settings they were built from, so reloading a scene (retry, next day)
// reuses its mesh instead of voxelising the island again. The few most recent are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class NavMesh;

class NavMeshCache {
public:
    static constexpr size_t kCapacity = 4;

    [[nodiscard]] static std::string key(const std::string& sceneName, uint64_t digest);
    [[nodiscard]] static std::shared_ptr<NavMesh> find(const std::string& key);
    static void store(const std::string& key, std::shared_ptr<NavMesh> mesh);
    static void clear();
    // Builds since the start of the run (a cache hit does not count).
    [[nodiscard]] static int buildCount();
    static void countBuild();
};

}  // namespace engine
