// A wheeled-vehicle model: turns the driver's inputs (steer, accel, brake, handbrake, shift)
// into speed and heading, and moves its object on the ground plane every physics step. On
// land the tyres grip and the vehicle goes where it points; on water (the raft) drag is
// strong and grip is weak, so it drifts through turns and glides to a stop.
//
// Every physics step runs, in this order: measure speed and side slip from the current
// motion; driverInput(), where a subclass reads its controls and writes the inputs; then the
// drive itself (throttle, brakes, steering, drag, grip, motion). A subclass that sets itself
// up on creation calls WheeledVehicle::awake() first.
//
// Steering follows a two-axle model: the turn rate is speed x tan(steer angle) / wheel base,
// so a standing vehicle does not turn. Throttle moves it only when an axle is driven. Holding
// shift engages the overdrive: `shiftBoost` times the pull and the top speed.
//
// The vehicle collides through the physics world: its solid colliders (on its object and
// children, moving with a kinematic rigid body on the object) are swept along each step's
// motion, so it stops at what it runs into - rocks, a shore rising out of the water - and
// slides along it, losing the speed that went into it. On water it floats: its object's
// height is held at `waterLevel`, so only what rises above the waterline blocks it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"

namespace engine {

class WheeledVehicle : public Component {
public:
    enum class Surface { Land, Water };
    struct Wheels {
        bool frontWheelDrive = true;
        bool backWheelDrive = true;
    };
    struct CarWheels {
        Wheels wheels;
    };

    // Driver inputs.
    float steer = 0;  // -1 (left) .. 1 (right)
    float accel = 0;  // -1 (reverse) .. 1 (forward)
    bool brake = false;
    bool handbrake = false;
    bool shift = false;

    // Tuning.
    Surface surface = Surface::Land;
    CarWheels carWheels;
    float maxSpeed = 20;          // forward top speed, units per second
    float maxReverseSpeed = 5;
    float acceleration = 6;       // units per second squared at full throttle
    float brakeDeceleration = 12;
    float handbrakeDeceleration = 18;
    float maxSteerAngle = 30;     // degrees
    float wheelBase = 2.5f;
    float landDrag = 0.05f;       // share of the speed lost per second
    float waterDrag = 0.6f;
    float landGrip = 12;          // how fast side slip dies, per second
    float waterGrip = 1.5f;
    float shiftBoost = 1.5f;
    float waterLevel = 0;  // world height of the water surface it floats on

    void awake() override;
    void fixedUpdate() final;

    // Signed speed along the heading, and sideways (positive to the right), units per second.
    [[nodiscard]] float speed() const { return speed_; }
    [[nodiscard]] float sideSlip() const { return slip_; }
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    [[nodiscard]] bool driven() const { return carWheels.wheels.frontWheelDrive || carWheels.wheels.backWheelDrive; }
    // Stops the vehicle where it stands (after a reset or a warp).
    void stop();

protected:
    // Between measuring and driving: read controls, write the inputs.
    virtual void driverInput() {}

private:
    void measure();
    void drive(float dt);
    // Moves the object by `motion` as far as its colliders let it; returns what it moved.
    Vector3 moveWithCollisions(Vector3 motion);

    bool warnedNoBody_ = false;
    Vector3 velocity_;
    float speed_ = 0;
    float slip_ = 0;
};

template <>
struct EnumNames<WheeledVehicle::Surface> {
    static std::vector<std::string> names() { return {"Land", "Water"}; }
};

template <>
struct ValueTraits<WheeledVehicle::Wheels> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.members = {{"frontWheelDrive", {ValueKind::Bool}}, {"backWheelDrive", {ValueKind::Bool}}};
        return t;
    }
    static Value to(const WheeledVehicle::Wheels& w) { return std::vector<Value>{w.frontWheelDrive, w.backWheelDrive}; }
    static WheeledVehicle::Wheels from(const Value& v) {
        const auto& a = v.asArray();
        WheeledVehicle::Wheels w;
        // A member left out of a scene file keeps its default.
        if (a.size() > 0 && !a[0].isNull()) w.frontWheelDrive = a[0].asBool();
        if (a.size() > 1 && !a[1].isNull()) w.backWheelDrive = a[1].asBool();
        return w;
    }
};

template <>
struct ValueTraits<WheeledVehicle::CarWheels> {
    static TypeDesc type() {
        TypeDesc t{ValueKind::Array};
        t.members = {{"wheels", ValueTraits<WheeledVehicle::Wheels>::type()}};
        return t;
    }
    static Value to(const WheeledVehicle::CarWheels& c) {
        return std::vector<Value>{ValueTraits<WheeledVehicle::Wheels>::to(c.wheels)};
    }
    static WheeledVehicle::CarWheels from(const Value& v) {
        const auto& a = v.asArray();
        WheeledVehicle::CarWheels c;
        if (!a.empty() && !a[0].isNull()) c.wheels = ValueTraits<WheeledVehicle::Wheels>::from(a[0]);
        return c;
    }
};

}  // namespace engine
