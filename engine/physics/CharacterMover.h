// CharacterMover: moves a character by explicit steps with collision, the way player and
// creature controllers want it (no physics pushes it around). It is its own collider: an
// upright capsule of `radius` and `height` around `center`, which others hit and triggers
// detect. move() slides along walls, climbs steps up to `stepOffset` and slopes up to
// `slopeLimit` degrees, keeps `skinWidth` between itself and surfaces, and pushes
// non-kinematic rigid bodies it walks into. A disabled mover stays where it is. What it
// bumps into raises no collision hooks (bodies' contacts do); triggers notice it.
//
// An animator on the same object that applies root motion moves the character through the
// mover, with collisions; the mover adds gravity then, so a character walking off a ledge
// falls instead of floating on.
#pragma once

#include <cstdint>

#include "engine/anim/RootMotionReceiver.h"
#include "engine/physics/CapsuleShapedCollider.h"

namespace engine {

// What the last move touched (bits).
enum CollisionFlags : int32_t { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterMover final : public CapsuleShapedCollider, public RootMotionReceiver {
public:
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    // Moves by `motion` (world units) and returns the collision flags of the move.
    int32_t move(Vector3 motion);
    // Puts the object at a world position with no collision (teleports, scene placement).
    void warp(Vector3 position);
    void onAnimatorMove(Animator& animator) override;

    // True when the last move touched ground below.
    [[nodiscard]] bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    [[nodiscard]] int32_t collisionFlags() const { return flags_; }
    // The last move's displacement per second of game time.
    [[nodiscard]] Vector3 velocity() const { return velocity_; }

protected:
    [[nodiscard]] ConvexShape buildShape() const override;

private:
    enum class Pass { Free, Up, Side, Down };
    struct Result {
        Vector3 offset;
        int32_t flags = 0;
        bool landed = false;  // the down pass ended on walkable ground
        float landLimit = 0.0f;  // the highest contact the down pass may land on (world y)
        bool blocked = false;    // the side pass ran into something it could not walk on
    };
    void slide(PhysicsWorld& world, const ConvexShape& base, Vector3 motion, Pass pass, Result& r);
    [[nodiscard]] int32_t classify(const ConvexShape& at, Vector3 point, Vector3 normal) const;
    void depenetrate(PhysicsWorld& world, const ConvexShape& base, Result& r);

    int32_t flags_ = 0;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;  // while root motion drives the mover
};

}  // namespace engine
