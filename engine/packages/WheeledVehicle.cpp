#include "engine/packages/WheeledVehicle.h"

#include <algorithm>
#include <cmath>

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
    if (throttle > 0 && forward < maxSpeed * boost)
        forward = std::min(maxSpeed * boost, forward + acceleration * boost * throttle * dt);
    else if (throttle < 0 && forward > -maxReverseSpeed)
        forward = std::max(-maxReverseSpeed, forward + acceleration * throttle * dt);
    if (brake) forward = mathf::moveTowards(forward, 0, brakeDeceleration * dt);
    if (handbrake) forward = mathf::moveTowards(forward, 0, handbrakeDeceleration * dt);

    forward -= forward * std::min(1.0f, (onWater ? waterDrag : landDrag) * dt);
    // A locked axle slides: the handbrake lets the tail swing out.
    float grip = (onWater ? waterGrip : landGrip) * (handbrake ? 0.2f : 1.0f);
    side -= side * std::min(1.0f, grip * dt);

    Transform* t = transform();
    Vector3 fwd = flatForward(*t);
    Vector3 right = Vector3::cross(Vector3::up(), fwd);
    // The motion keeps the old heading for this step; the turn shows as slip in the next.
    velocity_ = fwd * forward + right * side;

    float angle = std::clamp(steer, -1.0f, 1.0f) * maxSteerAngle * kDeg2Rad;
    if (wheelBase > 0 && angle != 0) {
        float yawDegrees = forward * std::tan(angle) / wheelBase * dt * kRad2Deg;
        t->setRotation(Quaternion::angleAxis(yawDegrees, Vector3::up()) * t->rotation());
    }
    t->setPosition(t->position() + velocity_ * dt);
    speed_ = forward;
    slip_ = side;
}

}  // namespace engine
