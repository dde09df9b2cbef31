/*
 * Drives a WheeledVehicle through whole Runtime frames and checks the speed, position and yaw that
 * come out. A test sets input fields such as accel, steer and brake on the component, lets time
 * pass, then reads speed() and the transform. Inputs stay as set from frame to frame, so a test
 * has to clear one before it checks coasting or braking. The last two tests leave the Drive helper
 * aside: one overrides driverInput to steer the throttle from inside the step, the other
 * configures the component from scene text.
 */
#include "engine/packages/WheeledVehicle.h"

#include <gtest/gtest.h>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
// One physics step per frame, so frames count steps.
struct Drive {
    Runtime rt;
    WheeledVehicle* car;
    explicit Drive(WheeledVehicle::Surface s = WheeledVehicle::Surface::Land) {
        rt.clock().fixedFrameTime = 0.02;
        car = rt.scene().createObject("car")->addComponent<WheeledVehicle>();
        car->surface = s;
        // One frame passes with the inputs at their defaults, so a test's first own frame is not
        // the car's first.
        rt.frame();
    }
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off, so a quotient
    // of 49.99 still gives 50 frames.
    void seconds(float s) { rt.frames(static_cast<int>(s / 0.02f + 0.5f)); }
    [[nodiscard]] Vector3 position() const { return car->transform()->position(); }
    [[nodiscard]] float yaw() const { return car->transform()->eulerAngles().y; }
};
}  // namespace

TEST(WheeledVehicle, AcceleratesAlongItsHeadingUpToTopSpeed) {
    Drive d;
    d.car->transform()->setEulerAngles({0, 90, 0});  // facing +x
    d.car->accel = 1;
    d.rt.frame();
    // One step from standstill gains 6 * 0.02 = 0.12, then drag takes a thousandth of it, leaving
    // 0.11988. Drag applied before the gain would leave the full 0.12.
    EXPECT_NEAR(d.car->speed(), 6 * 0.02f * (1 - 0.05f * 0.02f), 1e-5f);
    float last = d.car->speed();
    for (int i = 0; i < 200; ++i) {
        d.rt.frame();
        ASSERT_GE(d.car->speed(), last);
        last = d.car->speed();
    }
    EXPECT_LE(d.car->speed(), d.car->maxSpeed);
    EXPECT_GT(d.car->speed(), d.car->maxSpeed * 0.98f);
    EXPECT_GT(d.position().x, 40);
    EXPECT_NEAR(d.position().z, 0, 1e-3f);
    EXPECT_NEAR(d.position().y, 0, 1e-6f);

    d.car->shift = true;  // overdrive
    d.seconds(10);
    EXPECT_GT(d.car->speed(), d.car->maxSpeed * 1.4f);
}

TEST(WheeledVehicle, BrakingStopsWithoutReversing) {
    Drive d;
    d.car->accel = 1;
    d.seconds(2);
    float cruising = d.car->speed();
    d.car->accel = 0;
    d.car->brake = true;
    // At constant deceleration the stopping time is speed / deceleration. The extra 0.04 adds two
    // frames, so rounding to whole frames cannot end the wait too early.
    d.seconds(cruising / d.car->brakeDeceleration + 0.04f);
    // Both checks are exact: the brake has to end at zero itself, not hover around it, or the car
    // would creep during the next second.
    EXPECT_EQ(d.car->speed(), 0.0f);
    float z = d.position().z;
    d.seconds(1);
    EXPECT_EQ(d.position().z, z);
}

TEST(WheeledVehicle, SteeringTurnsOnlyWhileMovingAndMirrorsInReverse) {
    Drive d;
    d.car->steer = 1;
    d.seconds(1);
    EXPECT_EQ(d.yaw(), 0.0f);  // standing: no turn

    d.car->accel = 1;
    d.seconds(1);
    float yaw = d.yaw();
    EXPECT_GT(yaw, 1);
    EXPECT_LT(yaw, 90);
    EXPECT_GT(d.position().x, 0);  // turned to the right

    // At a steady speed the turn rate is speed * tan(angle) / wheel base.
    d.car->accel = 0;
    // With no throttle and no drag the speed holds, so the v read before the measured step is
    // still right during it.
    d.car->landDrag = 0;
    d.seconds(2);
    float before = d.yaw(), v = d.car->speed();
    d.rt.frame();
    // The formula gives radians per second, hence the step time and the conversion to degrees. At
    // 6 units per second it is about 1.59 degrees a frame.
    EXPECT_NEAR(d.yaw() - before, v * std::tan(30 * kDeg2Rad) / 2.5f * 0.02f * kRad2Deg, 1e-2f);

    // A second car, so reversing starts from standstill at yaw 0.
    Drive r;
    r.car->accel = -1;
    r.car->steer = 1;
    r.seconds(1);
    EXPECT_LT(r.car->speed(), 0);
    EXPECT_GE(r.car->speed(), -r.car->maxReverseSpeed);
    // Yaw wraps at 360, so a left turn of 20 degrees reads as 340.
    EXPECT_GT(r.yaw(), 180);  // the nose swings left when backing with the wheel to the right
}

TEST(WheeledVehicle, OnWaterItDriftsAndGlidesToAStop) {
    // Runs the same three phases on either surface: 3 seconds straight, 1 second of turning while
    // the largest slip is kept, 3 seconds of coasting.
    auto run = [](WheeledVehicle::Surface s, float& maxSlip, float& coastSpeed) {
        Drive d(s);
        d.car->maxSpeed = 8;  // both reach the same speed before the turn
        d.car->accel = 1;
        d.seconds(3);
        d.car->steer = 1;
        // The callers pass uninitialised floats, so the running maximum needs this start value.
        maxSlip = 0;
        for (int i = 0; i < 50; ++i) {
            d.rt.frame();
            maxSlip = std::max(maxSlip, std::fabs(d.car->sideSlip()));
        }
        d.car->steer = 0;
        d.car->accel = 0;
        d.seconds(3);
        coastSpeed = d.car->speed();
    };
    float landSlip, landCoast, waterSlip, waterCoast;
    run(WheeledVehicle::Surface::Land, landSlip, landCoast);
    run(WheeledVehicle::Surface::Water, waterSlip, waterCoast);
    EXPECT_GT(waterSlip, landSlip * 3);
    EXPECT_LT(waterCoast, landCoast * 0.5f);
    // Still moving after three seconds: water slows the car sooner than land but does not halt it
    // dead.
    EXPECT_GT(waterCoast, 0);
}

TEST(WheeledVehicle, WithoutADrivenAxleThrottleDoesNothing) {
    Drive d;
    d.car->carWheels.wheels.frontWheelDrive = false;
    d.car->carWheels.wheels.backWheelDrive = false;
    d.car->accel = 1;
    d.seconds(2);
    EXPECT_EQ(d.car->speed(), 0.0f);
    EXPECT_EQ(d.position(), Vector3::zero());
    // The throttle is still on, so one driven axle is enough to set off, and the flags take effect
    // in mid-run.
    d.car->carWheels.wheels.backWheelDrive = true;
    d.seconds(1);
    EXPECT_GT(d.car->speed(), 0);
}

namespace {
// Driver input reads what this step measured: a cruise control at 5 units per second.
class Cruise : public WheeledVehicle {
public:
    int calls = 0;
    void driverInput() override {
        ++calls;
        // Full throttle below 5 and none from there on. A step adds at most about 0.12, so the
        // overshoot stays inside the test's tolerance of 0.15.
        accel = speed() < 5 ? 1.0f : 0.0f;
    }
};
}  // namespace

TEST(WheeledVehicle, DriverInputRunsEveryStepBeforeTheDrive) {
    Runtime rt;
    rt.clock().fixedFrameTime = 0.02;
    auto* c = rt.scene().createObject("raft")->addComponent<Cruise>();
    rt.frames(300);
    EXPECT_EQ(c->calls, 300);
    EXPECT_NEAR(c->speed(), 5, 0.15f);
}

TEST(WheeledVehicle, SceneFilesConfigureTheDrivenAxles) {
    Runtime rt;
    ContentLibrary lib(".");
    std::string error;
    auto scene = lib.loadSceneText("Sea", R"({"objects": [{"name": "Raft", "components": [
        {"class": "WheeledVehicle", "surface": "Water", "carWheels": {"wheels": {"frontWheelDrive": false}}}]}]})",
                                   "sea.json", error);
    ASSERT_TRUE(scene) << error;
    auto* raft = scene->findByPath("Raft")->getComponent<WheeledVehicle>();
    EXPECT_EQ(raft->surface, WheeledVehicle::Surface::Water);
    EXPECT_FALSE(raft->carWheels.wheels.frontWheelDrive);
    EXPECT_TRUE(raft->carWheels.wheels.backWheelDrive);  // left out: keeps its default

    // A misspelt member makes the whole load fail and is named in the error, so a typing slip
    // cannot silently leave a default in place.
    EXPECT_FALSE(lib.loadSceneText("Sea", R"({"objects": [{"name": "Raft", "components": [
        {"class": "WheeledVehicle", "carWheels": {"wheels": {"frontWheel": true}}}]}]})",
                                   "sea.json", error));
    EXPECT_NE(error.find("unknown member 'frontWheel'"), std::string::npos) << error;
}
