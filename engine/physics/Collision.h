// A collision as the collision-enter hook reports it, seen from the receiving side.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // its object
    RigidBody* rigidBody = nullptr;     // the body it moves with, if any
    Collider* thisCollider = nullptr;   // the receiving side's collider
    Vector3 point;                      // where they touched
    Vector3 normal;                     // unit, from the other collider towards this one
    Vector3 relativeVelocity;           // this side's velocity minus the other's

    [[nodiscard]] Transform* transform() const;
};

}  // namespace engine
