#include "engine/physics/CharacterMover.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
constexpr float kTiny = 1e-6f;

Vector3 horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

// Always upright, whatever the object's rotation does to other capsules.
ConvexShape CharacterMover::buildShape() const { return capsuleShape(1, true); }

int32_t CharacterMover::classify(const ConvexShape& at, Vector3 point, Vector3 normal) const {
    float low = at.vertices[0].y;
    float high = at.count > 1 ? at.vertices[1].y : low;
    // Ground is what the walker could stand on; a step's edge against the shin is a side.
    if (point.y <= low && normal.y >= std::cos(slopeLimit * kDeg2Rad)) return kCollidedBelow;
    if (point.y >= high && normal.y < 0.0f) return kCollidedAbove;
    return kCollidedSides;
}

// Collide and slide: sweep the capsule (grown by the skin) along the motion, stop at the first
// touch, and carry on with what is left of the motion along the surface.
void CharacterMover::slide(PhysicsWorld& world, const ConvexShape& base, Vector3 motion, Pass pass, Result& r) {
    const float cosLimit = std::cos(slopeLimit * kDeg2Rad);
    Vector3 remaining = motion;
    Vector3 previousNormal;
    const RigidBody* pushed = nullptr;
    for (int iter = 0; iter < 6 && remaining.sqrMagnitude() > kTiny * kTiny; ++iter) {
        ConvexShape s = base;
        s.translate(r.offset);
        s.radius += skinWidth;
        PhysicsWorld::SweepResult hit;
        if (!world.sweep(s, remaining, this, hit)) {
            r.offset += remaining;
            return;
        }
        r.offset += remaining * hit.fraction;
        Vector3 n = hit.normal;
        ConvexShape at = base;
        at.translate(r.offset);
        r.flags |= classify(at, hit.point, n);
        Vector3 rest = remaining * (1.0f - hit.fraction);
        // Walkable: not too steep, and not above a step's height over the feet (the top edge
        // of a tall box has an upward normal too).
        bool walkable = n.y >= cosLimit && hit.point.y <= r.landLimit;
        if (pass == Pass::Side && !walkable) r.blocked = true;

        // Walking into a loose body pushes it along, then the move tries again.
        RigidBody* body = hit.collider->attachedRigidBody();
        if (pass != Pass::Down && body && !body->isKinematic && body != pushed && n.y < cosLimit) {
            Vector3 away = horizontal(-n).normalized();
            float amount = Vector3::dot(rest, away);
            if (amount > 0.0f) {
                pushed = body;
                world.moveBody(*body, away * amount);
                remaining = rest;
                continue;
            }
        }

        if (pass == Pass::Down) {
            // Straight down only: sliding off an edge here would pull the walker backwards.
            r.landed = walkable;
            return;
        }
        if (pass == Pass::Up) {
            return;  // a ceiling ends the rise
        } else if (walkable && pass == Pass::Free) {
            rest.y = std::fmax(rest.y, 0.0f);  // ground stops the fall but not the walk
        }
        // Too steep to walk: treat it as a wall, so sliding never climbs it.
        Vector3 slideNormal = n;
        if (!walkable && n.y > 0.0f) {
            Vector3 h = horizontal(n).normalized();
            if (h != Vector3::zero()) slideNormal = h;
        }
        float into = Vector3::dot(rest, slideNormal);
        if (into < 0.0f) rest -= slideNormal * into;
        // In a crease between two surfaces, follow the crease.
        if (previousNormal != Vector3::zero() && Vector3::dot(rest, previousNormal) < 0.0f) {
            Vector3 crease = Vector3::cross(slideNormal, previousNormal).normalized();
            rest = crease * Vector3::dot(rest, crease);
        }
        previousNormal = slideNormal;
        remaining = rest;
    }
}

void CharacterMover::depenetrate(PhysicsWorld& world, const ConvexShape& base, Result& r) {
    std::vector<PhysicsWorld::ContactResult> found;
    for (int iter = 0; iter < 4; ++iter) {
        ConvexShape s = base;
        s.translate(r.offset);
        found.clear();
        world.contacts(s, 0.0f, this, found);
        float deepest = -1e-4f;
        Vector3 push;
        for (const auto& k : found)
            if (k.contact.separation < deepest) {
                deepest = k.contact.separation;
                push = k.contact.normal * (-k.contact.separation + skinWidth * 0.5f);
                r.flags |= classify(s, k.contact.point, k.contact.normal);
            }
        if (push == Vector3::zero()) return;
        r.offset += push;
    }
}

int32_t CharacterMover::move(Vector3 motion) {
    PhysicsWorld* world = PhysicsWorld::current();
    if (!inWorld() || !world) return flags_ = kCollidedNone;
    bool wasSynced = world->isSynced();
    world->sync();
    const ConvexShape base = *convex();

    Vector3 flat = horizontal(motion);
    bool stepping = stepOffset > 0.0f && isGrounded() && flat.sqrMagnitude() > kTiny * kTiny;
    Result r;
    // Ground higher than a step above the feet (the top edge of a tall box) is no landing.
    r.landLimit = base.support(Vector3::down()).y - base.radius + stepOffset + 1e-3f;
    if (stepping) {
        // Up by the step height, across, then down again: low obstacles are climbed.
        float rise = stepOffset + std::fmax(motion.y, 0.0f);
        slide(*world, base, Vector3::up() * rise, Pass::Up, r);
        float stepRise = std::fmax(r.offset.y - std::fmax(motion.y, 0.0f), 0.0f);
        slide(*world, base, flat, Pass::Side, r);
        slide(*world, base, Vector3::down() * (stepRise + std::fmax(-motion.y, 0.0f)), Pass::Down, r);
        // A step that ends on ground too steep to walk, above where it started, is refused.
        if (!r.landed && r.offset.y > std::fmax(motion.y, 0.0f) + 1e-4f) stepping = false;
    }
    if (!stepping || r.blocked) {
        Result free;
        free.landLimit = r.landLimit;
        slide(*world, base, motion, Pass::Free, free);
        // Blocked while stepping (an obstacle too tall to climb): keep whichever got further.
        if (!stepping || Vector3::dot(free.offset, flat) > Vector3::dot(r.offset, flat) + 1e-6f) r = free;
    }
    depenetrate(*world, base, r);

    Transform* tr = transform();
    tr->setPosition(tr->position() + r.offset);
    world->noteMoved(*tr, wasSynced);
    flags_ = r.flags;
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? r.offset / dt : Vector3::zero();
    return flags_;
}

void CharacterMover::warp(Vector3 position) {
    transform()->setPosition(position);
    flags_ = kCollidedNone;
    velocity_ = Vector3::zero();
    fallSpeed_ = 0.0f;
}

void CharacterMover::onAnimatorMove(Animator& animator) {
    float dt = Time::deltaTime();
    PhysicsWorld* world = PhysicsWorld::current();
    float g = world ? world->gravity.y : 0.0f;
    // On the ground, press down a little every step so slopes and step-downs keep contact.
    fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
    move(animator.deltaPosition() + Vector3::up() * (fallSpeed_ * dt));
    if (animator.deltaRotation() != Quaternion::identity())
        transform()->setRotation(transform()->rotation() * animator.deltaRotation());
}

REGISTER_CLASS_AS(CharacterMover, CapsuleShapedCollider, "CharacterMover") {
    field("slopeLimit", &CharacterMover::slopeLimit);
    field("stepOffset", &CharacterMover::stepOffset);
    field("skinWidth", &CharacterMover::skinWidth);
    readOnly("isGrounded", &CharacterMover::isGrounded);
    readOnly("collisionFlags", &CharacterMover::collisionFlags);
    readOnly("velocity", &CharacterMover::velocity);
    op("move", &CharacterMover::move);
    op("warp", &CharacterMover::warp);
}

}  // namespace engine
