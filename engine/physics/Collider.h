// Collider: the base of every collision shape on a scene object. A collider takes part in
// the physics world while it is enabled on an object active in the hierarchy: it is found
// by ray casts and overlap queries, blocks character movers and rigid bodies, and - as a
// trigger - reports what enters, stays in and leaves it. Shapes follow their object's world
// position, rotation and scale (the lossy scale: no shear).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/RayTests.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct RaycastHit;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger volume detects overlaps but blocks nothing and is skipped by ray casts unless
    // a query asks for triggers.
    bool isTrigger = false;

    // The collider's name is its object's name (so the terrain's collider bears the terrain's).
    [[nodiscard]] const std::string& name() const;
    // World-space bounds of the shape as it stands now.
    [[nodiscard]] Aabb bounds() const;
    // The rigid body this collider moves with: the nearest one on its object or a parent.
    [[nodiscard]] RigidBody* attachedRigidBody() const;
    // Casts a ray against this collider alone (whether or not it is in the world).
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const;
    // True while the collider takes part in the world (enabled, active, not destroyed).
    [[nodiscard]] bool inWorld() const { return world_ != nullptr; }
    // Colliders made earlier come first wherever answers would otherwise tie.
    [[nodiscard]] uint64_t creationOrder() const { return order_; }

    // The narrow phase's view of the shape. Each is called on a shape already brought up to
    // date with the transform (see refresh()).
    // A single convex shape, or null for compound shapes such as a terrain.
    [[nodiscard]] virtual const ConvexShape* convex() const = 0;
    virtual bool raycastShape(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const = 0;
    [[nodiscard]] virtual bool overlapsShape(const ConvexShape& shape) const;
    // Appends contacts (seen from `shape`: normals point from this collider towards it) for
    // every part of this collider closer to `shape` than `margin`.
    virtual void contactsWith(const ConvexShape& shape, float margin, std::vector<narrowphase::Contact>& out) const;
    // First touch of `shape` moving by `motion` against this collider.
    virtual bool sweepShape(const ConvexShape& shape, Vector3 motion, narrowphase::SweepHit& hit) const;
    // The shape as triangles (counter-clockwise seen from outside), appended to a mesh.
    virtual void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const = 0;

    // Brings the cached world shape up to date if the transform or a shape parameter changed.
    // Returns true if it changed.
    bool refresh() const;

    // Bumped by any change to any collider's shape parameters: lets the world skip its sync
    // when nothing changed.
    [[nodiscard]] static uint64_t shapeEpoch() noexcept { return s_shapeEpoch; }
    // For shape data held outside the collider (terrain heights and trees).
    static void markShapesChanged() noexcept { ++s_shapeEpoch; }
    // Called when a body (rigid body or character mover) joins or leaves the world, so
    // colliders look again for the body they move with.
    static void markBodiesChanged() noexcept { ++s_bodyEpoch; }

protected:
    void onEnable() final;
    void onDisable() final;
    // Recomputes the world shape from the transform and the shape's parameters.
    virtual Aabb computeWorldShape() = 0;
    // Revision of the shape's parameters; subclasses with outside data add theirs.
    [[nodiscard]] virtual uint64_t shapeRevision() const { return revision_; }
    // Call from every parameter setter.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    static inline uint64_t s_shapeEpoch = 0;
    static inline uint64_t s_nextOrder = 1;
    static inline uint64_t s_bodyEpoch = 1;

    PhysicsWorld* world_ = nullptr;
    int proxy_ = -1;
    uint32_t slot_ = 0;
    uint64_t order_;
    uint64_t revision_ = 1;
    mutable uint64_t syncedStamp_ = ~0ull;
    mutable uint64_t syncedRevision_ = 0;
    mutable Aabb bounds_;
    mutable const Component* body_ = nullptr;
    mutable uint64_t syncedBodyEpoch_ = 0;
    mutable uint64_t bodyStamp_ = ~0ull;

    // A trigger's overlap answers of the last physics step, in creation order of the other
    // side, each with the pose both shapes had then: a volume lying still on still ground
    // need not test the ground's triangles again every step.
    struct PairMemo {
        uint64_t order;
        uint64_t stamp;
        uint64_t revision;
        bool overlaps;
    };
    std::vector<PairMemo> pairMemo_;
    uint64_t memoStamp_ = ~0ull;
    uint64_t memoRevision_ = 0;
};

}  // namespace engine
