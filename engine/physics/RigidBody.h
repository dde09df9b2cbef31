// RigidBody: makes its object and the colliders on it and its children move as one body.
// A non-kinematic body is moved by the world every physics step: gravity and forces change
// its velocity, it slides along what it hits (no bounce, no spin) and reports collision
// enters. A kinematic body is moved only by its transform; others collide with it.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    Vector3 velocity;
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;

    // A force applied over the next physics step.
    void addForce(Vector3 force) { force_ += force; }
    // An instant change of momentum.
    void addImpulse(Vector3 impulse);
    [[nodiscard]] float speed() const { return velocity.magnitude(); }
    [[nodiscard]] bool inWorld() const { return world_ != nullptr; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    static inline uint64_t s_nextOrder = 1;
    PhysicsWorld* world_ = nullptr;
    uint64_t order_;
    Vector3 force_;
};

}  // namespace engine
