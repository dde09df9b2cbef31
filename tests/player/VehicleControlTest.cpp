/*
 * Steers a raft on a small synthetic bay through the engine's input axes and checks its throttle,
 * steer, rider effects and position. Time advances in two ways: step() calls the vehicle's
 * fixedUpdate alone, so that steer increments can be counted exactly, while run() plays the whole
 * world for some seconds, so that movement and collisions show. Input outlives a test's world,
 * which is why the Bay destructor centres both axes and why a test that presses a button or key
 * releases it itself.
 */
#include "player/VehicleControl.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/terrain/Terrain.h"
#include "tests/player/PlayerWorld.h"

using engine::Input;
using engine::Vector3;

namespace {
// A raft floating at the waterline y = 0 in a bay: open water to the south, the sea floor
// rising from z = 20 to a shore that leaves the water at about z = 32, a rock at (0, 0, -12).
const char* const kBay = R"({"objects": [
  {"name": "Terrain", "position": [-20, -5, -40], "components": [
    {"class": "Terrain", "terrainData": "Bay"}, {"class": "TerrainCollider"}]},
  {"name": "Raft", "tag": "Player", "position": [0, 0, 5], "components": [
    {"class": "RigidBody", "isKinematic": true, "useGravity": false},
    {"class": "BoxCollider", "center": [0, 0.3, 0], "size": [2, 0.4, 3]},
    {"class": "VehicleControl", "surface": "Water", "waterLevel": 0, "maxSpeed": 5, "acceleration": 4,
     "Rafter": "Raft/Rider", "RafterParticles": "Raft/Wake"}], "children": [
    {"name": "Rider", "position": [0, 0.5, 0], "components": [{"class": "Animator"}, {"class": "AudioSource", "clip": "paddle"}]},
    {"name": "Wake", "active": false}]},
  {"name": "Rock", "position": [0, 0, -12], "components": [{"class": "BoxCollider", "size": [4, 4, 2]}]}
]})";

struct Bay : player_test::PlayerWorld {
    Bay()
        : PlayerWorld(kBay, [](PlayerWorld& w) {
              auto data = std::make_shared<engine::TerrainData>();
              data->name = "Bay";
              data->heightmapResolution = 5;
              data->size = {40, 10, 80};
              // Five rows along z, 80 / 4 = 20 units apart. A height of 0.2 gives 0.2 * 10 - 5 =
              // -3 in world units, up to the fourth row at z = 20; the last row, at z = 40, gives
              // 0.7 * 10 - 5 = 2. The slope climbs 5 units over 20, so it passes the waterline at
              // z = 20 + 20 * 3 / 5 = 32.
              for (float h : {0.2f, 0.2f, 0.2f, 0.2f, 0.7f})
                  for (int x = 0; x < 5; ++x) data->heights.push_back(h);
              w.lib.addAsset("TerrainData", data);
              auto clip = std::make_shared<engine::AudioClip>();
              clip->name = "paddle";
              clip->length = 2;
              w.lib.addAsset("AudioClip", clip);
          }) {}
    ~Bay() {
        Input::setAxis("Horizontal", 0);
        Input::setAxis("Vertical", 0);
    }
    // One physics step of the vehicle alone, so steps can be counted.
    void step() { raft->fixedUpdate(); }
    [[nodiscard]] bool paddling() { return rider->getBool("raft"); }
    [[nodiscard]] Vector3 at() { return obj("Raft")->transform()->position(); }

    // These lookups run after the base class is constructed, so the scene's objects already exist.
    VehicleControl* raft = get<VehicleControl>("Raft");
    engine::Animator* rider = get<engine::Animator>("Raft/Rider");
    engine::AudioSource* paddle = get<engine::AudioSource>("Raft/Rider");
};
}  // namespace

TEST(VehicleControl, ReleasingTheStickStopsTheThrottleAtOnceAndReturnsTheSteerInStepsOf0_2) {
    Bay b;
    Input::setAxis("Horizontal", 1);
    Input::setAxis("Vertical", 1);
    // The steer moves 0.2 a step towards the stick and is held at 1, so the sixth step changes
    // nothing.
    const float rising[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (float s : rising) {
        b.step();
        EXPECT_NEAR(b.raft->steer, s, 1e-6);
    }
    Input::setAxis("Horizontal", 0);
    Input::setAxis("Vertical", 0);
    const float falling[] = {0.8f, 0.6f, 0.4f, 0.2f};
    for (float s : falling) {
        b.step();
        EXPECT_EQ(b.raft->accel, 0.0f);
        EXPECT_NEAR(b.raft->steer, s, 1e-6);
        EXPECT_TRUE(b.paddling());  // until the steer is exactly 0
        EXPECT_TRUE(b.shown("Raft/Wake"));
    }
    // Five steps of 0.2 leave a float residue of the order of 1e-8; the rider paddles on
    // until the steer is exactly 0, one step later.
    b.step();
    EXPECT_NEAR(b.raft->steer, 0.0f, 1e-6);
    EXPECT_EQ(b.paddling(), b.raft->steer != 0.0f);
    if (b.raft->steer != 0.0f) b.step();
    EXPECT_EQ(b.raft->steer, 0.0f);
    EXPECT_FALSE(b.paddling());
    EXPECT_FALSE(b.shown("Raft/Wake"));
    EXPECT_FALSE(b.paddle->isPlaying());
}

TEST(VehicleControl, TheRiderPaddlesWhileTheStickIsPushedEvenWhenTheRaftCannotGo) {
    // The rider's effects follow the stick, while movement needs throttle: pushing sideways gives
    // none, and with neither axle driven the accel stays 0 even at full forward. The last row
    // removes the AudioSource to show that paddling and movement do not depend on it.
    const struct {
        const char* what;
        float h, v;
        bool driven, audio, moves;
    } cases[] = {
        {"forward", 0, 1, true, true, true},
        {"sideways only", 1, 0, true, true, false},
        {"neither axle driven", 0, 1, false, true, false},
        {"no paddling sound", 0, 1, true, false, true},
    };
    for (const auto& c : cases) {
        Bay b;
        b.raft->carWheels.wheels = {c.driven, c.driven};
        if (!c.audio) engine::GameObject::destroy(b.paddle);
        // Lets the destroy take effect before awake() looks the parts up again, so the raft does
        // not take hold of the AudioSource that is going away.
        b.rt.frame();
        b.raft->awake();  // takes the rider's parts again
        Input::setAxis("Horizontal", c.h);
        Input::setAxis("Vertical", c.v);
        b.run(1);
        EXPECT_TRUE(b.paddling()) << c.what;
        EXPECT_TRUE(b.shown("Raft/Wake")) << c.what;
        // In the row without sound b.paddle points to a destroyed component and must not be
        // touched.
        if (c.audio) {
            EXPECT_TRUE(b.paddle->isPlaying()) << c.what;
        }
        EXPECT_EQ(Vector3::distance(b.at(), {0, 0, 5}) > 0.5f, c.moves) << c.what;
        if (!c.driven) {
            EXPECT_EQ(b.raft->accel, 0.0f) << c.what;
        }
    }
}

TEST(VehicleControl, TheSchemesOfActiveControl) {
    Bay b;
    b.raft->activeControl = true;
    b.raft->controlMode = VehicleControl::ControlMode::simple;
    Input::setAxis("Horizontal", -1);
    Input::setAxis("Vertical", 0.5f);
    Input::setButton("Jump", true);
    Input::setKey(engine::KeyCode::RightShift, true);
    b.step();
    // The simple scheme uses the same 0.2 step, here from 0 towards -1, while the throttle takes
    // the axis value directly.
    EXPECT_NEAR(b.raft->steer, -0.2f, 1e-6);
    EXPECT_EQ(b.raft->accel, 0.5f);
    EXPECT_TRUE(b.raft->brake);
    EXPECT_TRUE(b.raft->shift);
    // With no driven axle the step clears throttle, brake and shift although the button and key
    // are still held; the steer alone keeps its value.
    b.raft->carWheels.wheels = {false, false};
    b.step();
    EXPECT_EQ(b.raft->accel, 0.0f);
    EXPECT_FALSE(b.raft->brake);
    EXPECT_FALSE(b.raft->shift);
    EXPECT_NEAR(b.raft->steer, -0.2f, 1e-6);  // left as it was
    Input::setButton("Jump", false);
    Input::setKey(engine::KeyCode::RightShift, false);

    // A single driven axle is enough for the throttle to be accepted again.
    b.raft->carWheels.wheels = {true, false};
    b.raft->controlMode = VehicleControl::ControlMode::touch;
    b.raft->accelBack = -0.4f;
    b.raft->steerAmount = 1;
    b.step();
    EXPECT_EQ(b.raft->accel, -0.4f);
    // The touch scheme steers by 0.07 a step towards steerAmount: -0.2 + 0.07 = -0.13 here, and
    // -0.06 after the next step.
    EXPECT_NEAR(b.raft->steer, -0.13f, 1e-6);
    // accelBack still holds -0.4, so the next step also shows that the forward value is taken when
    // both are set.
    b.raft->accelFwd = 0.9f;
    b.step();
    EXPECT_EQ(b.raft->accel, 0.9f);
    EXPECT_NEAR(b.raft->steer, -0.06f, 1e-6);
}

TEST(VehicleControl, TheRaftFloatsAndStopsAtTheShoreAndAtRocks) {
    for (float v : {1.0f, -1.0f}) {
        Bay b;
        // Equal to maxSpeed, so the 14.5 units back to the rock fit easily into the 20 s run.
        b.raft->maxReverseSpeed = 5;
        Input::setAxis("Vertical", v);
        b.run(20);
        const Vector3 p = b.at();
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_NEAR(p.x, 0.0f, 1e-3);
        if (v > 0) {
            EXPECT_GT(p.z, 28.0f);  // up to where the sea floor leaves the water
            // Keeps the raft's centre short of z = 32, where the ground reaches the waterline.
            EXPECT_LT(p.z, 31.5f);
        } else {
            // The rock's near face lies at -12 + 1 = -11 and the raft's collider reaches 1.5
            // behind its centre, so contact leaves the centre at -9.5.
            EXPECT_NEAR(p.z, -12 + 1 + 1.5f, 0.05f);  // against the rock's face
        }
        // The stick is still pushed here, so the obstacle has to bring down the speed value too,
        // not just hold the position.
        EXPECT_LT(std::abs(b.raft->speed()), 0.5f);
    }
}
