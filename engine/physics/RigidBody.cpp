/*
 * Joins the current physics world when enabled, if there is one, and leaves the world it is in
 * when disabled or destroyed.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Later bodies get higher numbers, giving a stable creation order.
RigidBody::RigidBody() : order_(s_nextOrder++) {}

RigidBody::~RigidBody() {
    if (world_) world_->remove(*this);
}

void RigidBody::addImpulse(Vector3 impulse) {
    // Zero or negative mass ignores the impulse; otherwise 6 on mass 2 adds 3.
    if (mass > 0) velocity += impulse / mass;
}

void RigidBody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->add(*this);
}

void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
}

REGISTER_CLASS_AS(RigidBody, Component, "RigidBody") {
    field("velocity", &RigidBody::velocity);
    field("isKinematic", &RigidBody::isKinematic);
    field("useGravity", &RigidBody::useGravity);
    field("mass", &RigidBody::mass);
    readOnly("speed", &RigidBody::speed);
    op("addForce", &RigidBody::addForce);
    op("addImpulse", &RigidBody::addImpulse);
}

}  // namespace engine
