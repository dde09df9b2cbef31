// Navigation: the engine system that owns the active scene's navigation mesh and moves the
// agents on it as one crowd (NavCrowd). When a scene loads, it gathers the scene's walkable
// geometry from the registered geometry sources (terrain, static colliders, open water),
// builds the mesh or takes it from the cache, and places every agent on it; each physics step
// it moves the active agents along their paths, in the order they were enabled, so runs
// repeat exactly.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/System.h"

namespace engine {

class NavAgent;
class Scene;
class Terrain;
struct Aabb;

class Navigation final : public System {
public:
    Navigation();
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Adds the walkable ground and obstacles of a scene to the geometry being gathered.
    using GeometrySource = std::function<void(const Scene&, NavGeometry&)>;
    static int addGeometrySource(GeometrySource source);
    static void removeGeometrySource(int id);

    // The system of the current runtime (null when there is none).
    [[nodiscard]] static Navigation* current();

    // Ahead of physics, so bodies and triggers see where agents went in the same step.
    [[nodiscard]] int order() const override { return -10; }
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void physicsStep(float dt) override;

    // The active scene's mesh; null when the scene has no walkable ground.
    [[nodiscard]] const std::shared_ptr<NavMesh>& mesh() const { return mesh_; }
    // False between a scene's unloading and the new scene's mesh being ready.
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] size_t agentCount() const { return agents_.size(); }

    // Gathers the scene's geometry and settings and builds its mesh, or takes it from the
    // cache. Runs on every scene load.
    void build(Scene& scene);
    [[nodiscard]] static NavGeometry gatherGeometry(const Scene& scene);
    [[nodiscard]] static NavBuildSettings settingsOf(const Scene& scene);
    // Felled or restored trees of the scene's terrain: the tiles round their trunks are built
    // again (or the mesh for the scene as it now stands is taken from the cache), and the
    // agents move over to the new mesh. Meshes already handed out stay as they were.
    void treesChanged(Terrain* terrain, const std::vector<Aabb>& trunks);

private:
    friend class NavAgent;
    void add(NavAgent* agent);
    void remove(NavAgent* agent);
    void attachAll();

    std::vector<NavAgent*> agents_;
    std::shared_ptr<NavMesh> mesh_;
    NavCrowd crowd_;
    Scene* scene_ = nullptr;
    bool ready_ = true;
};

}  // namespace engine
