// Pilot: walks the survivor to a point the way a thumb on the sticks would. Each frame it
// looks at where the player and the camera face, turns the camera with the look stick (the
// survivor's heading follows the camera) and pushes the movement stick toward the next corner
// of a path on the navigation mesh, split into forward and sideways parts of the survivor's
// own heading. It reads the world to decide and acts only through PlayerInput.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PlayerControls.h"

namespace engine {
class GameObject;
}

namespace bot {

class Pilot {
public:
    void setControls(engine::PlayerControls& controls) { controls_ = &controls; }
    // Heads for `target`; arrived once within `radius` horizontally. Returns true on arrival
    // (the sticks are then released).
    bool steerTo(engine::GameObject& player, engine::Vector3 target, float radius, float now);
    // Steers a vehicle (the raft) to `target`: sideways on the stick turns it, forward drives
    // it. Returns true on arrival.
    bool driveTo(engine::GameObject& vehicle, engine::Vector3 target, float radius);
    // Rides a mount (the horse) to `target` along a path on the navigation mesh: the stick
    // drives it like a tank, sideways turning it, forward walking it. True on arrival.
    bool rideTo(engine::GameObject& mount, engine::Vector3 target, float radius, float now);
    // Stands still and turns (with the look stick, which the survivor's heading follows)
    // until the survivor faces `point` within `tolerance` degrees; true once it does.
    bool face(engine::GameObject& player, engine::Vector3 point, float tolerance);
    // Lets go of both sticks.
    void release();
    // Seconds since the walk last got at least half a metre nearer its goal.
    [[nodiscard]] float stuckFor(float now) const { return now - lastProgressTime_; }
    void forgetPath() { path_.clear(); }

private:
    void plan(engine::Vector3 from, engine::Vector3 to, float now);
    // The corner of the planned path to head for next, planning afresh when it is stale.
    engine::Vector3 nextCorner(engine::Vector3 at, engine::Vector3 target, float now);
    // Sideways on the stick turns, forward goes: the raft's and the horse's controls.
    void tankTowards(engine::GameObject& vehicle, engine::Vector3 point);
    void hold(float vertical, float horizontal, float look);

    engine::PlayerControls* controls_ = &engine::PlayerControls::direct();
    std::vector<engine::Vector3> path_;
    size_t corner_ = 0;
    engine::Vector3 goal_;
    float plannedAt_ = -1e9f;
    float bestDistance_ = 1e9f;
    float lastProgressTime_ = 0;
};

// Degrees of yaw a direction on the ground points at (0 = +z, 90 = +x).
[[nodiscard]] float yawOf(engine::Vector3 direction);
// The signed smallest turn from `from` to `to`, in (-180, 180].
[[nodiscard]] float turn(float from, float to);

}  // namespace bot
