// Built navigation meshes kept on disk in the data folder, so a start of the game does not
// voxelise the island again. One file per scene and geometry key:
//   DATA/navcache/SCENE-KEY.navmesh
// holding the Detour mesh's parameters and every tile's data, followed by a 64-bit FNV-1a
// checksum of all that. A file that does not read back whole (torn, damaged, from another
// version of the builder) is ignored with a log line and replaced by the next build. Files are
// written through a temporary file renamed into place.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavBuildSettings.h"

namespace engine {

class NavMesh;

class NavMeshDiskCache {
public:
    // The cache folder; empty (no disk cache) until a game host sets it under its data folder,
    // so tests that build meshes in code never write into a player's home.
    [[nodiscard]] static std::filesystem::path folder();
    static void setFolder(std::filesystem::path folder);
    [[nodiscard]] static std::filesystem::path fileFor(const std::string& key);
    // Meshes built ahead and shipped with the game (the browser's pack), read-only: a key the
    // cache folder has no file for is looked up there before a build. Empty: none.
    [[nodiscard]] static std::filesystem::path packedFolder();
    static void setPackedFolder(std::filesystem::path folder);

    // The mesh kept under `key`, or null when there is none that reads back whole.
    [[nodiscard]] static std::shared_ptr<NavMesh> load(const std::string& key, const NavBuildSettings& settings);
    // False (with a log line) when the file could not be written; the game goes on without.
    static bool save(const std::string& key, const NavMesh& mesh);

private:
    [[nodiscard]] static std::filesystem::path fileIn(const std::filesystem::path& folder, const std::string& key);
};

}  // namespace engine
