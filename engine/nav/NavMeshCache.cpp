/*
 * Holds finished meshes in one list ordered by use: a hit moves to the back, a new mesh is
 * appended there, and the front one goes once the list is over capacity.
 */
#include "engine/nav/NavMeshCache.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Most recently used last.
std::vector<std::pair<std::string, std::shared_ptr<NavMesh>>>& entries() {
    static std::vector<std::pair<std::string, std::shared_ptr<NavMesh>>> e;
    return e;
}
int g_builds = 0;
}  // namespace

std::string NavMeshCache::key(const std::string& sceneName, uint64_t digest) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return sceneName + "#" + hex;
}

std::shared_ptr<NavMesh> NavMeshCache::find(const std::string& key) {
    auto& e = entries();
    auto it = std::find_if(e.begin(), e.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == e.end()) return nullptr;
    // With A B C D in the list, finding B leaves A C D B, so A is still the next to go.
    std::rotate(it, it + 1, e.end());
    return e.back().second;
}

void NavMeshCache::store(const std::string& key, std::shared_ptr<NavMesh> mesh) {
    auto& e = entries();
    // Dropping an equal key first keeps each key single, so replacing a mesh pushes no other out.
    std::erase_if(e, [&](const auto& entry) { return entry.first == key; });
    e.emplace_back(key, std::move(mesh));
    if (e.size() > kCapacity) e.erase(e.begin());
}

void NavMeshCache::clear() { entries().clear(); }
int NavMeshCache::buildCount() { return g_builds; }
void NavMeshCache::countBuild() { ++g_builds; }

}  // namespace engine
