/*
 * Integrates a vehicle's planar motion once per physics step. The world-space velocity_ is what
 * carries over between steps: measure splits it into forward and sideways parts along the current
 * heading, drive changes those parts and joins them again, and moveWithCollisions shifts the
 * object and reports how far it got. When an obstacle cuts the motion short, velocity_ is rebuilt
 * from the distance covered, so the next step starts from the real movement.
 */
#include "engine/packages/WheeledVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_CLASS(WheeledVehicle, Component) {
    field("steer", &WheeledVehicle::steer);
    field("accel", &WheeledVehicle::accel);
    field("brake", &WheeledVehicle::brake);
    field("handbrake", &WheeledVehicle::handbrake);
    field("shift", &WheeledVehicle::shift);
    field("surface", &WheeledVehicle::surface);
    field("carWheels", &WheeledVehicle::carWheels);
    field("maxSpeed", &WheeledVehicle::maxSpeed);
    field("maxReverseSpeed", &WheeledVehicle::maxReverseSpeed);
    field("acceleration", &WheeledVehicle::acceleration);
    field("brakeDeceleration", &WheeledVehicle::brakeDeceleration);
    field("handbrakeDeceleration", &WheeledVehicle::handbrakeDeceleration);
    field("maxSteerAngle", &WheeledVehicle::maxSteerAngle);
    field("wheelBase", &WheeledVehicle::wheelBase);
    field("landDrag", &WheeledVehicle::landDrag);
    field("waterDrag", &WheeledVehicle::waterDrag);
    field("landGrip", &WheeledVehicle::landGrip);
    field("waterGrip", &WheeledVehicle::waterGrip);
    field("shiftBoost", &WheeledVehicle::shiftBoost);
    field("waterLevel", &WheeledVehicle::waterLevel);
    readOnly("speed", &WheeledVehicle::speed);
    readOnly("sideSlip", &WheeledVehicle::sideSlip);
    readOnly("velocity", &WheeledVehicle::velocity);
    op("Stop", &WheeledVehicle::stop);
}

namespace {
// The heading on the ground plane; y is ignored, so a tilted raft still drives flat.
Vector3 flatForward(const Transform& t) {
    Vector3 f = t.forward();
    f.y = 0;
    f = f.normalized();
    return f.sqrMagnitude() > 0 ? f : Vector3::forward();
}
}  // namespace

void WheeledVehicle::awake() { stop(); }

void WheeledVehicle::stop() {
    velocity_ = Vector3::zero();
    speed_ = slip_ = 0;
}

void WheeledVehicle::fixedUpdate() {
    measure();
    driverInput();
    drive(Time::fixedDeltaTime());
}

// With heading (0,0,1) the right axis is (1,0,0), so a velocity of (3,0,4) gives speed 4 and slip
// 3.
void WheeledVehicle::measure() {
    Vector3 fwd = flatForward(*transform());
    Vector3 right = Vector3::cross(Vector3::up(), fwd);
    speed_ = Vector3::dot(velocity_, fwd);
    slip_ = Vector3::dot(velocity_, right);
}

void WheeledVehicle::drive(float dt) {
    const bool onWater = surface == Surface::Water;
    float forward = speed_, side = slip_;

    float throttle = driven() ? std::clamp(accel, -1.0f, 1.0f) : 0.0f;
    float boost = shift && throttle > 0 ? shiftBoost : 1.0f;
    // The cap limits what the throttle adds, not the speed itself. Releasing shift at 28 with
    // maxSpeed 20 ends the pull without clipping the speed; drag and brakes bring it down. At full
    // throttle a 0.02 s step adds 6 * 0.02 = 0.12, or 0.18 with shift.
    if (throttle > 0 && forward < maxSpeed * boost)
        forward = std::min(maxSpeed * boost, forward + acceleration * boost * throttle * dt);
    else if (throttle < 0 && forward > -maxReverseSpeed)
        forward = std::max(-maxReverseSpeed, forward + acceleration * throttle * dt);
    // Both brakes may act in one step and their decelerations add up. moveTowards stops at zero,
    // so braking never turns into reversing.
    if (brake) forward = mathf::moveTowards(forward, 0, brakeDeceleration * dt);
    if (handbrake) forward = mathf::moveTowards(forward, 0, handbrakeDeceleration * dt);

    // The share is capped at 1, so a long step or a large drag stops the vehicle instead of
    // flipping its direction. The same holds for grip below.
    forward -= forward * std::min(1.0f, (onWater ? waterDrag : landDrag) * dt);
    // A locked axle slides: the handbrake lets the tail swing out.
    float grip = (onWater ? waterGrip : landGrip) * (handbrake ? 0.2f : 1.0f);
    // In a 0.02 s step land grip removes 12 * 0.02 = 24% of the slip, about 5% with the handbrake
    // on, and water grip 3%.
    side -= side * std::min(1.0f, grip * dt);

    Transform* t = transform();
    Vector3 fwd = flatForward(*t);
    Vector3 right = Vector3::cross(Vector3::up(), fwd);
    // The motion keeps the old heading for this step; the turn shows as slip in the next.
    velocity_ = fwd * forward + right * side;

    float angle = std::clamp(steer, -1.0f, 1.0f) * maxSteerAngle * kDeg2Rad;
    // A wheel base of zero or less turns steering off instead of dividing by it. At speed 10, 30
    // degrees and a base of 2.5, the yaw is about 2.31 rad/s, or 2.6 degrees in 0.02 s. Reversing
    // flips the sign, as with a real car.
    if (wheelBase > 0 && angle != 0) {
        float yawDegrees = forward * std::tan(angle) / wheelBase * dt * kRad2Deg;
        t->setRotation(Quaternion::angleAxis(yawDegrees, Vector3::up()) * t->rotation());
    }
    // Height is set before the sweep, so obstacles are tested at the waterline.
    if (onWater) {
        Vector3 p = t->position();
        t->setPosition({p.x, waterLevel, p.z});
    }
    Vector3 motion = velocity_ * dt;
    motion.y = 0;
    Vector3 moved = moveWithCollisions(motion);
    // If 0.2 units were asked for in 0.02 s and 0.05 were covered, the speed drops from 10 to 2.5.
    if (dt > 0 && !(moved == motion)) {
        // What the obstacle took is gone from the speed too.
        velocity_ = moved / dt;
        forward = Vector3::dot(velocity_, fwd);
        side = Vector3::dot(velocity_, right);
    }
    speed_ = forward;
    slip_ = side;
}

namespace {
constexpr float kSkin = 0.01f;  // kept between the vehicle and what it touches
// Extra passes after the first, so a step can follow up to two contacts, as in a corner; motion
// left after that is dropped.
constexpr int kSlides = 2;
}  // namespace

Vector3 WheeledVehicle::moveWithCollisions(Vector3 motion) {
    Transform* t = transform();
    PhysicsWorld* world = PhysicsWorld::current();
    std::vector<Collider*> solids;
    if (world)
        for (Collider* c : gameObject()->getComponentsInChildren<Collider>())
            if (!c->isTrigger && c->inWorld()) solids.push_back(c);
    const Component* body = solids.empty() ? nullptr : PhysicsWorld::bodyOf(*solids.front());
    // Without a world the list stays empty and the vehicle moves freely without a warning. The
    // warning for a missing body is given once per vehicle, not every step.
    if (solids.empty() || !body) {
        if (!solids.empty() && !warnedNoBody_) {
            warnedNoBody_ = true;
            Log::warning(displayName() + ": its colliders need a kinematic RigidBody on the vehicle to collide; it moves through everything");
        }
        t->setPosition(t->position() + motion);
        return motion;
    }
    Vector3 total;
    for (int pass = 0; pass <= kSlides && motion.sqrMagnitude() > 1e-12f; ++pass) {
        // Repeated in each pass, because the previous one moved the object.
        if (!world->isSynced()) world->sync();
        PhysicsWorld::SweepResult first;
        bool hit = false;
        for (Collider* c : solids) {
            c->refresh();
            const ConvexShape* shape = c->convex();
            PhysicsWorld::SweepResult r;
            // The nearest hit among all the colliders limits the whole vehicle. A collider with no
            // convex shape does not block.
            if (shape && world->sweep(*shape, motion, body, r) && (!hit || r.fraction < first.fraction)) {
                first = r;
                hit = true;
            }
        }
        Vector3 normal = first.normal;
        // Flattened, so a sloping face deflects the vehicle sideways and never lifts it.
        normal.y = 0;
        normal = normal.normalized();
        Vector3 step;
        if (first.startedInside) {
            // Already touching: free to draw away, not to push further in.
            if (!hit || Vector3::dot(motion, normal) >= 0) {
                t->setPosition(t->position() + motion);
                total += motion;
                break;
            }
        } else {
            if (!hit) {
                t->setPosition(t->position() + motion);
                total += motion;
                break;
            }
            // The slide below relies on the normal facing against the motion.
            if (Vector3::dot(normal, motion) > 0) normal = normal * -1.0f;
            const float length = motion.magnitude();
            // With length 0.2 and a hit at fraction 0.5, the vehicle moves 0.1 - 0.01 = 0.09. A
            // hit nearer than the skin gives zero, never a step backwards.
            const float allowed = std::max(0.0f, first.fraction * length - kSkin);
            step = motion * (allowed / length);
            t->setPosition(t->position() + step);
            total += step;
        }
        // The rest of the motion along the obstacle; what pointed into it is lost.
        Vector3 rest = motion - step;
        // For a rest of (0.1,0,0.1) and normal (0,0,-1), the dot is -0.1 and (0.1,0,0) remains to
        // slide.
        motion = rest - normal * std::min(0.0f, Vector3::dot(rest, normal));
    }
    return total;
}

}  // namespace engine
