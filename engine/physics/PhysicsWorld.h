// PhysicsWorld: the engine system that owns the collision world of a runtime. It keeps
// every collider that is enabled on an active object in a broad phase, answers ray, line
// and overlap queries, moves rigid bodies each physics step and reports contacts.
//
// Contacts are computed in a pass over a stable view of the world and buffered; the hooks
// run after the pass, so a hook may enable, disable, hide or destroy anything. One physics
// step reports, in this order: collision enters of the bodies moved in the step, then
// trigger enters, then trigger stays (every step after the enter step while the pair still
// overlaps), then trigger exits. Within each group pairs come in creation order of their
// colliders. A pair is a trigger and any other collider on another object not moving with
// the same body - static ones included, so a trigger needs no body to notice what stands in
// it. Both sides hear about it: every enabled component on each collider's object, and on
// the object of the rigid body it moves with when that is another object.
//
// Deactivation: when a collider is disabled or hidden while it overlaps a trigger, that
// trigger (if still active) hears the exit at once, inside the call that deactivated it, so
// what a trigger counts as inside never goes stale; a destroyed one is let go at the next
// step or when the destruction is carried out, whichever comes first, with the same exit.
// The deactivated side itself hears nothing, nor does a plain collider whose trigger volume
// vanished: hiding a doorway does not tell the player it left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/AabbTree.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/System.h"

namespace engine {

class RigidBody;
class CharacterMover;

enum class QueryTriggers { Ignore, Collide };
inline constexpr uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime (null when there is none).
    [[nodiscard]] static PhysicsWorld* current() noexcept;

    void physicsStep(float dt) override;

    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // Queries. Directions need not be unit length; a zero direction finds nothing.
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // Every hit along the ray, nearest first.
    [[nodiscard]] std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                     uint32_t layerMask = kAllLayers,
                                                     QueryTriggers triggers = QueryTriggers::Ignore);
    // Colliders overlapping a shape, in creation order.
    [[nodiscard]] std::vector<Collider*> overlap(const ConvexShape& shape, uint32_t layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Ignore);

    // Motion against the solid (non-trigger) colliders, for movers and bodies. `body` is
    // what moves (see bodyOf); colliders moving with it are ignored.
    struct SweepResult {
        float fraction = 1.0f;
        Vector3 normal;
        Vector3 point;
        Collider* collider = nullptr;
        bool startedInside = false;
    };
    bool sweep(const ConvexShape& shape, Vector3 motion, const Component* body, SweepResult& out);
    struct ContactResult {
        narrowphase::Contact contact;
        Collider* collider = nullptr;
    };
    void contacts(const ConvexShape& shape, float margin, const Component* body, std::vector<ContactResult>& out);
    // Moves a non-kinematic body by `motion`, sliding along what it hits; returns the
    // distance actually covered. Contacts made on the way are reported at the next step.
    Vector3 moveBody(RigidBody& body, Vector3 motion);

    // The solid colliders that move with no body (the level's static geometry, terrain
    // included) as one triangle mesh, for building navigation meshes.
    void collectStaticGeometry(std::vector<Vector3>& vertices, std::vector<int>& triangles,
                               uint32_t layerMask = kAllLayers);

    // What a collider moves with: the nearest rigid body or character mover in the world on
    // its object or a parent, or null for static colliders.
    [[nodiscard]] static const Component* bodyOf(const Collider& c);

    [[nodiscard]] size_t colliderCount() const { return count_; }
    // Brings every collider's cached shape and broad-phase box up to date. Queries do this
    // themselves when anything moved or changed shape since the last one: only the colliders
    // under transforms moved since then are looked at, unless a shape changed or the move
    // log no longer reaches back that far.
    void sync();
    [[nodiscard]] bool isSynced() const;
    // After moving `root` (a mover or a body): refreshes the colliders under it, and, when
    // the world was in sync before the move, counts it as still in sync.
    void noteMoved(Transform& root, bool wasSynced);

private:
    friend class Collider;
    friend class RigidBody;

    void add(Collider& c);
    void remove(Collider& c, bool reportExits);
    void add(RigidBody& b);
    void remove(RigidBody& b);
    void syncOne(Collider& c);
    void syncSubtree(Transform& root);
    [[nodiscard]] bool accepts(const Collider& c, uint32_t layerMask, QueryTriggers triggers) const;
    void stepBodies(float dt);
    void findTriggerPairs();

    std::vector<Collider*> slots_;  // broad-phase user index -> collider (null when free)
    std::vector<uint32_t> freeSlots_;
    size_t count_ = 0;
    AabbTree tree_;
    std::vector<RigidBody*> bodies_;
    ContactReporter reporter_;
    uint64_t moveCursor_ = 0;  // into the transforms' move log
    std::vector<Transform*> walk_;
    std::vector<Collider::PairMemo> memo_;  // scratch: the answers of the trigger at hand
    uint64_t syncedShapes_ = ~0ull;
    PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine
