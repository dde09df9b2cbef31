#include "engine/nav/NavSceneGeometry.h"

#include <cmath>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavOpenWater.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/TerrainCollider.h"

namespace engine {
namespace {
bool isStaticShape(const Collider& c) {
    return !c.isTrigger && !dynamic_cast<const CharacterMover*>(&c) && !c.getComponentInParent<NavAgent>();
}

bool isStaticObstacle(const Collider& c) { return c.inWorld() && isStaticShape(c) && !c.attachedRigidBody(); }

// The same colliders in a scene not yet woken, where no body is in the world to ask.
bool willBeStaticObstacle(const Collider& c) {
    return c.enabled() && c.gameObject()->activeInHierarchy() && isStaticShape(c) &&
           !c.getComponentInParent<RigidBody>() && !c.getComponentInParent<CharacterMover>();
}

std::string named(const Component& c) { return c.gameObject()->path() + ": " + c.classInfo()->name; }

// Ground the builder cannot cover would only be found when the mesh is built (and a far
// enough corner once made that build spin for ever), so the scene is refused at load, naming
// the object out of reach or the two that lie too far apart. Bounds enclose what the
// collider gives the builder, so what passes here the builder takes.
void validateExtent(const Scene& scene, std::vector<std::string>& errors) {
    const NavBuildSettings settings = Navigation::settingsOf(scene);
    if (!settings.validate().empty()) return;  // the surface's own check names that
    struct Piece {
        Aabb bounds;
        const Component* owner;
    };
    std::vector<Piece> pieces;
    for (const Collider* c : scene.findObjectsOfType<Collider>(true))
        if (willBeStaticObstacle(*c)) pieces.push_back({c->bounds(), c});
    for (const NavOpenWater* w : scene.findObjectsOfType<NavOpenWater>(true))
        if (w->enabled() && w->gameObject()->activeInHierarchy()) {
            const float r = w->outerRadius;
            pieces.push_back({Aabb::around(w->transform()->position(), {r, 0, r}), w});
        }
    if (pieces.empty()) return;
    Aabb all = pieces.front().bounds;
    for (const Piece& p : pieces) {
        if (std::string bad = NavMeshBuilder::checkExtent(p.bounds.min, p.bounds.max, settings); !bad.empty()) {
            errors.push_back(named(*p.owner) + ": its walkable shape " + bad);
            return;
        }
        all = all.merged(p.bounds);
    }
    const std::string bad = NavMeshBuilder::checkExtent(all.min, all.max, settings);
    if (bad.empty()) return;
    // The two pieces at the ends of the widest span; the one further out is named first.
    const Vector3 span = all.max - all.min;
    const int axis = span.x >= span.y && span.x >= span.z ? 0 : span.y >= span.z ? 1 : 2;
    const Piece *low = &pieces.front(), *high = &pieces.front();
    for (const Piece& p : pieces) {
        if (p.bounds.min[axis] < low->bounds.min[axis]) low = &p;
        if (p.bounds.max[axis] > high->bounds.max[axis]) high = &p;
    }
    if (std::fabs(low->bounds.min[axis]) > std::fabs(high->bounds.max[axis])) std::swap(low, high);
    errors.push_back(named(*high->owner) + ": with '" + low->owner->gameObject()->path() +
                     "' the walkable geometry " + bad);
}
const bool g_validatorAdded = (ContentLibrary::addValidator(&validateExtent), true);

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
