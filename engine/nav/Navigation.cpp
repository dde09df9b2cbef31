#include "engine/nav/Navigation.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshDiskCache.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
std::map<int, Navigation::GeometrySource>& sources() {
    static std::map<int, Navigation::GeometrySource> s;
    return s;
}
int g_nextSource = 1;
}  // namespace

REGISTER_SYSTEM(Navigation);

int Navigation::addGeometrySource(GeometrySource source) {
    int id = g_nextSource++;
    sources().emplace(id, std::move(source));
    return id;
}

void Navigation::removeGeometrySource(int id) { sources().erase(id); }

Navigation* Navigation::current() { return Runtime::exists() ? Runtime::current().system<Navigation>() : nullptr; }

NavGeometry Navigation::gatherGeometry(const Scene& scene) {
    NavGeometry geometry;
    for (const auto& [id, source] : sources()) source(scene, geometry);
    return geometry;
}

NavBuildSettings Navigation::settingsOf(const Scene& scene) {
    NavMeshSurface* surface = scene.findObjectOfType<NavMeshSurface>(true);
    return surface ? surface->settings() : NavBuildSettings{};
}

void Navigation::build(Scene& scene) {
    mesh_.reset();
    NavGeometry geometry = gatherGeometry(scene);
    NavBuildSettings settings = settingsOf(scene);
    if (!geometry.empty()) {
        std::string key = NavMeshCache::key(scene.name(), geometry.hash() ^ (settings.hash() * 31));
        mesh_ = NavMeshCache::find(key);
        if (!mesh_) {
            mesh_ = NavMeshDiskCache::load(key, settings);
            if (mesh_) NavMeshCache::store(key, mesh_);
        }
        if (!mesh_) {
            std::string error;
            mesh_ = NavMeshBuilder::build(geometry, settings, error);
            NavMeshCache::countBuild();
            if (mesh_) {
                NavMeshCache::store(key, mesh_);
                NavMeshDiskCache::save(key, *mesh_);
            } else {
                Log::error("Navigation mesh of scene '" + scene.name() + "' couldn't be built: " + error);
            }
        }
    }
    ready_ = true;
    attachAll();
}

void Navigation::sceneLoaded(Scene& scene) { build(scene); }

void Navigation::sceneUnloading(Scene&) {
    ready_ = false;
    mesh_.reset();
    attachAll();
}

void Navigation::physicsStep(float dt) {
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->step(dt);
}

void Navigation::add(NavAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void Navigation::remove(NavAgent* agent) { std::erase(agents_, agent); }

void Navigation::attachAll() {
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->attach(mesh_);
}

}  // namespace engine
