/*
 * Keeps a collider's cached world shape in step with its transform and supplies default
 * narrow-phase answers for shapes made of one convex. Parameter setters raise a revision, and
 * refresh() rebuilds only when that revision or the transform's stamp differs from the last synced
 * one. bounds() and raycast() refresh for themselves; the overlap, contact and sweep queries do
 * not.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider() : order_(s_nextOrder++) {}

Collider::~Collider() {
    if (world_) world_->remove(*this, false);
    // A character mover torn down without its disable hook (a scene dropped whole) must not
    // stay remembered as the body of the colliders below it.
    markBodiesChanged();
}

const std::string& Collider::name() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return gameObject() ? gameObject()->name : none;
}

Aabb Collider::bounds() const {
    refresh();
    return bounds_;
}

RigidBody* Collider::attachedRigidBody() const {
    return dynamic_cast<RigidBody*>(const_cast<Component*>(PhysicsWorld::bodyOf(*this)));
}

bool Collider::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero() || !gameObject()) return false;
    refresh();
    raytest::Hit h;
    if (!raycastShape(origin, dir, maxDistance, h)) return false;
    hit.distance = h.distance;
    hit.normal = h.normal;
    hit.point = origin + dir * h.distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

bool Collider::overlapsShape(const ConvexShape& shape) const {
    // A compound shape returns null here and so reports no overlap unless it overrides this
    // method.
    const ConvexShape* mine = convex();
    return mine && narrowphase::overlap(shape, *mine);
}

void Collider::contactsWith(const ConvexShape& shape, float margin, std::vector<narrowphase::Contact>& out) const {
    const ConvexShape* mine = convex();
    if (!mine) return;
    narrowphase::Contact c = narrowphase::contact(shape, *mine);
    // The test is strict: with a margin of 0, shapes that exactly touch add nothing and only
    // penetrating ones do.
    if (c.separation < margin) out.push_back(c);
}

bool Collider::sweepShape(const ConvexShape& shape, Vector3 motion, narrowphase::SweepHit& hit) const {
    const ConvexShape* mine = convex();
    return mine && narrowphase::sweep(shape, motion, *mine, hit);
}

bool Collider::refresh() const {
    if (!gameObject()) return false;
    uint64_t stamp = transform()->lastChangeInChain();
    uint64_t rev = shapeRevision();
    // With the base revision the first call rebuilds, since revision_ starts at 1 and
    // syncedRevision_ at 0.
    if (stamp == syncedStamp_ && rev == syncedRevision_) return false;
    syncedStamp_ = stamp;
    syncedRevision_ = rev;
    bounds_ = const_cast<Collider*>(this)->computeWorldShape();
    return true;
}

void Collider::shapeChanged() {
    ++revision_;
    ++s_shapeEpoch;
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->add(*this);
}

void Collider::onDisable() {
    // Leaves the world it was added to, without asking which one is current now.
    if (world_) world_->remove(*this, true);
}

REGISTER_CLASS_AS(Collider, Component, "Collider") {
    field("isTrigger", &Collider::isTrigger);
    readOnly("inWorld", &Collider::inWorld);
}

}  // namespace engine
