/*
 * Keeps the loaded scene's navigation mesh and drives the agents on it. Loading a scene gathers
 * triangles from the registered sources, hashes them with the settings into a key, and tries the
 * memory cache, the disk cache and the builder in that order. Tree changes swap in a patched mesh
 * later, and unloading clears everything. Whenever the mesh is replaced or dropped, attachAll must
 * follow so that agents don't keep the old one.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshDiskCache.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"

namespace engine {
namespace {
// A function-local static, because other files add their sources during static initialisation, in
// no fixed order between files.
std::map<int, Navigation::GeometrySource>& sources() {
    static std::map<int, Navigation::GeometrySource> s;
    return s;
}
int g_nextSource = 1;
}  // namespace

REGISTER_SYSTEM(Navigation);

Navigation::Navigation() { Terrain::treesChanged().add(this, &Navigation::treesChanged); }

// The event was given this object's address, so the subscription has to end with it.
Navigation::~Navigation() { Terrain::treesChanged().remove(this, &Navigation::treesChanged); }

int Navigation::addGeometrySource(GeometrySource source) {
    int id = g_nextSource++;
    sources().emplace(id, std::move(source));
    return id;
}

void Navigation::removeGeometrySource(int id) { sources().erase(id); }

Navigation* Navigation::current() { return Runtime::exists() ? Runtime::current().system<Navigation>() : nullptr; }

NavGeometry Navigation::gatherGeometry(const Scene& scene) {
    NavGeometry geometry;
    // The map is ordered by id, so sources run in the order they were added.
    for (const auto& [id, source] : sources()) source(scene, geometry);
    return geometry;
}

NavBuildSettings Navigation::settingsOf(const Scene& scene) {
    NavMeshSurface* surface = scene.findObjectOfType<NavMeshSurface>(true);
    return surface ? surface->settings() : NavBuildSettings{};
}

namespace {
std::string cacheKey(const Scene& scene, const NavGeometry& geometry, const NavBuildSettings& settings) {
    // The factor keeps equal hashes from cancelling out: 5 and 5 give 5 ^ 155 = 158, where a plain
    // XOR would give 0.
    return NavMeshCache::key(scene.name(), geometry.hash() ^ (settings.hash() * 31));
}
}  // namespace

void Navigation::build(Scene& scene) {
    mesh_.reset();
    scene_ = &scene;
    NavGeometry geometry = gatherGeometry(scene);
    NavBuildSettings settings = settingsOf(scene);
    // A scene without geometry gets no mesh, and that is not logged as an error.
    if (!geometry.empty()) {
        std::string key = cacheKey(scene, geometry, settings);
        mesh_ = NavMeshCache::find(key);
        if (!mesh_) {
            mesh_ = NavMeshDiskCache::load(key, settings);
            // Puts the disk's mesh in memory so the next load skips the file. It doesn't count as
            // a build.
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
    // Set even when there is no mesh: it says the attempt is over, not that it succeeded.
    ready_ = true;
    attachAll();
}

// A mesh following felled trees is not kept in the cache: it takes a few tiles to make from
// the current one, and a day fells more trees than the cache holds meshes, so keeping each
// would push out the scene's own mesh and every next load would voxelise the island again.
// Trees grown back to the scene as it was loaded find its mesh there.
void Navigation::treesChanged(Terrain* terrain, const std::vector<Aabb>& trunks) {
    // Without a mesh there are no tiles to patch, and trees of another scene don't concern this
    // one.
    if (!scene_ || !ready_ || !mesh_ || !terrain->gameObject() || terrain->gameObject()->scene() != scene_) return;
    NavGeometry geometry = gatherGeometry(*scene_);
    // Uses the settings the current mesh was made with, so the key matches the one it was stored
    // under if the geometry is back as it was.
    std::string key = cacheKey(*scene_, geometry, mesh_->settings());
    std::shared_ptr<NavMesh> mesh = NavMeshCache::find(key);
    if (!mesh) {
        std::string error;
        mesh = NavMeshBuilder::rebuildTiles(*mesh_, geometry, trunks, error);
        if (!mesh) {
            Log::error("Navigation mesh of scene '" + scene_->name() + "' couldn't follow its trees: " + error);
            // The current mesh stays in use, with its agents still attached.
            return;
        }
    }
    mesh_ = std::move(mesh);
    attachAll();
}

void Navigation::sceneLoaded(Scene& scene) { build(scene); }

void Navigation::sceneUnloading(Scene&) {
    scene_ = nullptr;
    ready_ = false;
    crowd_.reset();
    mesh_.reset();
    // Runs after the reset, so the agents are handed null.
    attachAll();
}

// Each phase finishes for all agents before the next starts: steering works on a fully prepared
// list, and separation on positions after the move. The loops use an index and read the size again
// each turn, so an agent added during a call doesn't invalidate them.
void Navigation::physicsStep(float dt) {
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->prepare(dt);
    crowd_.steer(agents_, dt);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->advance(dt);
    crowd_.separate(agents_);
}

// An agent added twice is held once, so it moves once per step. The list holds plain pointers and
// owns none, so an agent must be removed before it is destroyed.
void Navigation::add(NavAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void Navigation::remove(NavAgent* agent) { std::erase(agents_, agent); }

void Navigation::attachAll() {
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->attach(mesh_);
}

}  // namespace engine
