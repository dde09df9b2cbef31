/*
 * Works out how far the line from the target to the camera is clear and places the drawn view
 * there. worldToCamera() asks viewPosition(), which eases and caches one result a frame from
 * clearDistance(); that in turn applies the margin and limits to what firstBlocker() finds.
 * firstBlocker() takes the nearest of three sources: mesh ellipsoids, the terrain tree parts
 * cached by treeParts(), and a physics linecast. Ellipsoid hits are fractions of the segment, with
 * 2 meaning no hit, while the other steps use distances.
 */
#include "engine/render/SightLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

namespace {
// The world box of local bounds under a matrix.
void worldBox(const Bounds& b, const Matrix4x4& m, Vector3& lo, Vector3& hi) {
    // Starting inside out makes the first corner replace both ends.
    constexpr float kFar = std::numeric_limits<float>::infinity();
    lo = Vector3{kFar, kFar, kFar};
    hi = Vector3{-kFar, -kFar, -kFar};
    // The bits of i choose the sign on each axis: i = 5 takes +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x), b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                       b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
        Vector3 w = m.multiplyPoint3x4(corner);
        lo = Vector3::min(lo, w);
        hi = Vector3::max(hi, w);
    }
}

// Touching counts as meeting, so the flat box of a segment that runs along an axis still meets
// what it crosses.
bool boxesMeet(Vector3 alo, Vector3 ahi, Vector3 blo, Vector3 bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z && blo.z <= ahi.z;
}

bool animated(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->getComponent<Animator>()) return true;
    return false;
}
}  // namespace

// Solves a*t*t + 2*b*t + c = 0 for the point p + t*d on the unit sphere. The mapping is affine, so
// t is the same fraction on the world segment. From (-3, 0, 0) to (3, 0, 0) through a unit sphere
// at the origin, a = 36, b = -18, c = 8 and disc = 36, so t = (18 - 6) / 36 = 1/3, which is x =
// -1.
float SightLine::entry(Vector3 from, Vector3 to, const Bounds& local, const Matrix4x4& worldToLocal) {
    // Into the frame where the ellipsoid is the unit sphere.
    auto unit = [&](Vector3 w) {
        const Vector3 l = worldToLocal.multiplyPoint3x4(w) - local.center;
        // The floor keeps a flat mesh, with a zero extent, from dividing by zero.
        return Vector3{l.x / std::max(local.extents.x, 1e-4f), l.y / std::max(local.extents.y, 1e-4f),
                       l.z / std::max(local.extents.z, 1e-4f)};
    };
    const Vector3 p = unit(from), d = unit(to) - p;
    const float a = Vector3::dot(d, d), b = Vector3::dot(p, d), c = Vector3::dot(p, p) - 1;
    if (c <= 0 || a < 1e-12f) return 2;  // starts inside, or no segment
    const float disc = b * b - a * c;
    if (disc < 0) return 2;
    const float t = (-b - std::sqrt(disc)) / a;
    // With c above 0 both roots share a sign, so a negative t means the ellipsoid lies wholly
    // behind `from`.
    return t >= 0 && t <= 1 ? t : 2;
}

// Parts are stored in world space, so a moved terrain rebuilds them just as a new revision does.
// The returned reference holds only until the next call, which may grow `trees_` and move its
// entries.
const std::vector<SightLine::Part>& SightLine::treeParts(const TerrainData& data, Vector3 origin) {
    auto it = std::find_if(trees_.begin(), trees_.end(), [&](const TreeCache& c) { return c.data == &data; });
    if (it == trees_.end()) it = trees_.insert(trees_.end(), TreeCache{&data, 0, {}, {}});
    if (it->revision == data.revision() && it->origin == origin) return it->parts;
    data.prepare();
    it->revision = data.revision();
    it->origin = origin;
    it->parts.clear();
    // Each prototype's mesh parts, from its template built into a scene that never goes live.
    struct Piece {
        Matrix4x4 local;
        Bounds bounds;
    };
    // Sized up front so that indices keep matching when a template cannot be found or built; such
    // a prototype stays empty and its trees add no parts.
    std::vector<std::vector<Piece>> prototypes(data.treePrototypes.size());
    if (ContentLibrary* library = ContentLibrary::current())
        for (size_t p = 0; p < data.treePrototypes.size(); ++p) {
            std::string error;
            auto tpl = library->findTemplate(data.treePrototypes[p].prefab, error);
            if (!tpl) continue;
            // Lives for one iteration; only matrices and bounds are copied out. Building at the
            // origin, unturned, makes each part's world matrix its offset within the tree.
            Scene scratch("sight line tree");
            if (!library->instantiate(*tpl, scratch, nullptr, Vector3::zero(), Quaternion::identity(), error)) continue;
            for (MeshRenderer* r : scratch.findObjectsOfType<MeshRenderer>(true))
                if (auto* filter = r->gameObject()->getComponent<MeshFilter>(); filter && filter->mesh)
                    prototypes[p].push_back({Matrix4x4::localToWorld(*r->transform()), filter->mesh->bounds()});
        }
    const Vector3 size = data.terrainSize();
    for (const TreeInstance& tree : data.treeInstances) {
        if (tree.prototypeIndex < 0 || static_cast<size_t>(tree.prototypeIndex) >= prototypes.size()) continue;
        // Positions are fractions of the terrain's size: x = 0.5 on a terrain 200 wide stands 100
        // from its corner. The rotation is in radians, hence the conversion.
        const Matrix4x4 placed =
            Matrix4x4::trs(origin + Vector3::scale(tree.position, size), Quaternion::angleAxis(tree.rotation * kRad2Deg, Vector3::up()),
                           {tree.widthScale, tree.heightScale, tree.widthScale});
        for (const Piece& piece : prototypes[static_cast<size_t>(tree.prototypeIndex)]) {
            Part part;
            const Matrix4x4 world = placed * piece.local;
            part.worldToLocal = world.inverse();
            part.bounds = piece.bounds;
            worldBox(piece.bounds, world, part.lo, part.hi);
            it->parts.push_back(part);
        }
    }
    return it->parts;
}

float SightLine::firstBlocker(Vector3 from, Vector3 to, float length) {
    float nearest = 2;  // along the segment, 0..1
    const Vector3 lo = Vector3::min(from, to), hi = Vector3::max(from, to);
    // Compared by root, so everything in the target's hierarchy is left out, not just the target.
    const GameObject* own = target ? target->root()->gameObject() : nullptr;
    Scene* scene = gameObject()->scene();
    if (scene) {
        for (MeshRenderer* r : scene->findObjectsOfType<MeshRenderer>()) {
            GameObject* go = r->gameObject();
            auto* filter = go->getComponent<MeshFilter>();
            if (!r->isActiveAndEnabled() || !filter || !filter->mesh || go->transform()->root()->gameObject() == own) continue;
            const Matrix4x4 world = Matrix4x4::localToWorld(*go->transform());
            Vector3 blo, bhi;
            worldBox(filter->mesh->bounds(), world, blo, bhi);
            const Vector3 span = bhi - blo;
            // Only the horizontal spans are held against `largest`: at 40, a tower 60 high and 5
            // wide still blocks, while something 50 wide does not.
            if (std::max(span.x, span.z) > largest || !boxesMeet(lo, hi, blo, bhi) || animated(go)) continue;
            nearest = std::min(nearest, entry(from, to, filter->mesh->bounds(), world.inverse()));
        }
        for (Terrain* t : scene->findObjectsOfType<Terrain>())
            if (t->terrainData())
                for (const Part& part : treeParts(*t->terrainData(), t->position()))
                    if (boxesMeet(lo, hi, part.lo, part.hi))
                        nearest = std::min(nearest, entry(from, to, part.bounds, part.worldToLocal));
    }
    // A root on layer 3 clears bit 3, which hides everything on that layer from the linecast.
    // Layer 0 is kept in the mask.
    uint32_t mask = kAllLayers;
    if (own && own->layer != 0) mask &= ~(1u << own->layer);
    RaycastHit hit;
    // Turns the fraction into a distance: 0.25 of a length of 8 is 2, and the no-hit value 2 is
    // capped to the full length.
    float along = std::min(nearest, 1.0f) * length;
    if (Physics::linecast(from, to, hit, mask)) along = std::min(along, hit.distance);
    return along;
}

Vector3 SightLine::viewPosition() {
    Transform* self = transform();
    if (!target) return self->position();
    // Without this, a second call in the same frame would ease out twice.
    if (lastFrame_ == Time::frameCount()) return lastView_;
    const Vector3 from = target->position(), to = self->position();
    const float length = Vector3::distance(from, to);
    if (length < 1e-4f) return to;
    // With easeOut 6 and a step of 0.1 s, a view at 2 whose line clears to 5 moves to 2.6.
    // Unscaled time keeps this going when game time is slowed or stopped.
    float wanted = clearDistance();
    // In at once, out gently.
    if (shown_ >= 0 && wanted > shown_) wanted = std::min(wanted, shown_ + easeOut * Time::unscaledDeltaTime());
    // The cap matters when the camera itself has come nearer: the view must not stand behind it.
    shown_ = std::min(wanted, length);
    lastFrame_ = Time::frameCount();
    lastView_ = from + (to - from) * (shown_ / length);
    return lastView_;
}

float SightLine::clearDistance() {
    const Vector3 to = transform()->position();
    if (!target) return 0;
    const Vector3 from = target->position();
    const float length = Vector3::distance(from, to);
    if (length < 1e-4f) return length;
    const float along = firstBlocker(from, to, length);
    // A clear line takes no margin. With the defaults, a blocker at 5 gives 4.65, and one at 0.5
    // gives 0.15, raised to 0.3. The outer min wins when the camera is nearer than `closest`.
    return along >= length ? length : std::min(length, std::max(closest, along - margin));
}

// Only the position is replaced; the rotation stays the camera's own, and unit scale keeps the
// transform's scale out of the view.
Matrix4x4 SightLine::worldToCamera() {
    return Matrix4x4::trs(viewPosition(), transform()->rotation(), Vector3::one()).inverse();
}

REGISTER_CLASS_AS(SightLine, Component, "SightLine") {
    field("target", &SightLine::target);
    field("margin", &SightLine::margin);
    field("closest", &SightLine::closest);
    field("largest", &SightLine::largest);
    field("easeOut", &SightLine::easeOut);
}

}  // namespace engine
