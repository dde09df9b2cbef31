#include "engine/nav/NavSceneGeometry.h"

#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/TerrainCollider.h"

namespace engine {
namespace {
bool isStaticObstacle(const Collider& c) {
    return c.inWorld() && !c.isTrigger && !c.attachedRigidBody() && !dynamic_cast<const CharacterMover*>(&c) &&
           !c.getComponentInParent<NavAgent>();
}

// A trunk as the collider builds it: a square post of the trunk's radius round its core.
void addTrunk(const TreeGrid::Trunk& k, NavGeometry& out) {
    const float r = k.radius;
    Vector3 lo = Vector3::min(k.bottom, k.top), hi = Vector3::max(k.bottom, k.top);
    out.addVolume({{lo.x - r, 0, lo.z - r}, {hi.x + r, 0, lo.z - r}, {hi.x + r, 0, hi.z + r}, {lo.x - r, 0, hi.z + r}},
                  lo.y - r, hi.y + r, NavSurface::Obstacle);
}

const bool g_sourceAdded = (Navigation::addGeometrySource(&NavSceneGeometry::gather), true);
}  // namespace

void NavSceneGeometry::gather(const Scene& scene, NavGeometry& out) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (Collider* c : scene.findObjectsOfType<Collider>()) {
        if (!isStaticObstacle(*c)) continue;
        c->refresh();  // a terrain's trunks follow its trees only once refreshed
        vertices.clear();
        triangles.clear();
        c->appendTriangles(vertices, triangles);
        if (auto* terrain = dynamic_cast<const TerrainCollider*>(c)) {
            // The trunks' posts come with the ground's triangles; their walls and tops are
            // no floor (too steep, too small), and the volumes make them solid.
            out.addMesh(vertices, triangles, NavSurface::Ground);
            for (const auto& trunk : terrain->trees().trunks()) addTrunk(trunk, out);
        } else {
            out.addConvex(vertices, triangles, NavSurface::Ground);
        }
    }
}

}  // namespace engine
