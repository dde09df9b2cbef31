/*
 * Turns a goal point into values for three input axes, worked out afresh on each call from where
 * the body and the camera now point. Walking and riding share one planned path, dropped when the
 * target lies more than half a metre from the remembered goal; driving heads straight for its
 * target. All steering ends in hold(), which leaves the sticks as set until a later call changes
 * them, so a caller repeats its call each frame until it returns true.
 */
#include "bot/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace bot {

using engine::Vector3;

float yawOf(Vector3 d) { return std::atan2(d.x, d.z) * engine::kRad2Deg; }

// fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
// -340, then 20. A half turn comes out as 180, not -180.
float turn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

namespace {
float flatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void Pilot::plan(Vector3 from, Vector3 to, float now) {
    path_.clear();
    corner_ = 0;
    plannedAt_ = now;
    auto* nav = engine::Navigation::current();
    if (nav && nav->mesh()) {
        engine::NavPath p;
        if (nav->mesh()->calculatePath(from, to, p) && p.status != engine::NavPathStatus::Invalid) path_ = p.corners;
    }
    // Off the mesh (water, a raft, no mesh at all): straight at it.
    if (path_.size() < 2) path_ = {from, to};
    else path_.back() = to;
}

// A plan is used for two seconds and then made again from the present position, which takes up
// drift and small shifts of the target. Corners within a metre are passed over, but not the last
// one, so there is always a point to head for.
Vector3 Pilot::nextCorner(Vector3 at, Vector3 target, float now) {
    if (path_.empty() || now - plannedAt_ > 2.0f) plan(at, target, now);
    while (corner_ + 1 < path_.size() && flatDistance(at, path_[corner_]) < 1.0f) ++corner_;
    Vector3 next = path_[std::min(corner_, path_.size() - 1)];
    // Standing on the corner, the direction to it has almost no length and its yaw would swing
    // wildly.
    return flatDistance(at, next) < 0.05f ? target : next;
}

bool Pilot::steerTo(engine::GameObject& player, Vector3 target, float radius, float now) {
    Vector3 at = player.transform()->position();
    float left = flatDistance(at, target);
    if (left <= radius) {
        release();
        return true;
    }
    // goal_ keeps its old value through smaller shifts, so a slowly drifting target adds up to a
    // new goal in the end.
    if (flatDistance(goal_, target) > 0.5f) {
        goal_ = target;
        bestDistance_ = left;
        lastProgressTime_ = now;
        path_.clear();
    }
    // Progress is measured in a straight line to the target, so a detour leading away from it
    // counts as none, however well the walk goes.
    if (left < bestDistance_ - 0.5f) {
        bestDistance_ = left;
        lastProgressTime_ = now;
    }
    Vector3 next = nextCorner(at, target, now);

    float wanted = yawOf(next - at);
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the survivor's own heading stands in.
    float cameraYaw = cam ? yawOf(cam->gameObject()->transform()->forward()) : yawOf(player.transform()->forward());
    // One unit of look stick turns the orbit about 12 degrees a frame at its nearest.
    float look = std::clamp(turn(cameraYaw, wanted) / 40.0f, -1.0f, 1.0f);
    // The push is split by the angle between body and wanted direction, so the walk goes the right
    // way before the turn is finished: a corner 90 degrees to the right gives forward 0 and side
    // 1.
    float heading = yawOf(player.transform()->forward());
    float e = turn(heading, wanted) * engine::kDeg2Rad;
    float forward = std::cos(e), side = std::sin(e);
    // Slow down for the last metres so the goal is not overrun.
    float pace = std::clamp(left / 2.0f, 0.35f, 1.0f);
    // pace is 1 from two metres out, 0.5 at one metre and 0.35 at the least, so the survivor does
    // not stall short of the radius.
    hold(forward * pace, side * pace, look);
    return false;
}

bool Pilot::face(engine::GameObject& player, Vector3 point, float tolerance) {
    Vector3 at = player.transform()->position();
    float wanted = yawOf(point - at);
    engine::Camera* cam = engine::Camera::main();
    float cameraYaw = cam ? yawOf(cam->gameObject()->transform()->forward()) : yawOf(player.transform()->forward());
    float look = std::clamp(turn(cameraYaw, wanted) / 40.0f, -1.0f, 1.0f);
    hold(0, 0, look);
    // The survivor's heading is tested, not the camera's. The look stick may still be pushed when
    // this returns true; a later call or release() centres it.
    return std::fabs(turn(yawOf(player.transform()->forward()), wanted)) <= tolerance;
}

bool Pilot::driveTo(engine::GameObject& vehicle, Vector3 target, float radius) {
    Vector3 at = vehicle.transform()->position();
    if (flatDistance(at, target) <= radius) {
        release();
        return true;
    }
    tankTowards(vehicle, target);
    return false;
}

bool Pilot::rideTo(engine::GameObject& mount, Vector3 target, float radius, float now) {
    Vector3 at = mount.transform()->position();
    if (flatDistance(at, target) <= radius) {
        release();
        return true;
    }
    if (flatDistance(goal_, target) > 0.5f) {
        goal_ = target;
        path_.clear();
    }
    // Only steerTo() records progress, so stuckFor() says nothing about a ride.
    tankTowards(mount, nextCorner(at, target, now));
    return false;
}

void Pilot::tankTowards(engine::GameObject& vehicle, Vector3 point) {
    Vector3 at = vehicle.transform()->position();
    // Steering is in proportion up to 30 degrees off: 15 degrees gives half stick, anything from
    // 30 up gives full.
    float e = turn(yawOf(vehicle.transform()->forward()), yawOf(point - at));
    float steer = std::clamp(e / 30.0f, -1.0f, 1.0f);
    // Full ahead when pointing roughly right, gently while turning round.
    float throttle = std::fabs(e) < 60.0f ? 1.0f : 0.3f;
    hold(throttle, steer, 0);
}

void Pilot::hold(float vertical, float horizontal, float look) {
    const float values[3] = {vertical, horizontal, look};
    const char* names[3] = {"Vertical", "Horizontal", "h1"};
    for (int i = 0; i < 3; ++i) {
        // Only changes are input: a thumb resting on the stick sends nothing new.
        if (std::fabs(values[i] - engine::Input::getAxis(names[i])) < 1e-3f) continue;
        controls_->holdAxis(names[i], values[i]);
    }
}

void Pilot::release() { hold(0, 0, 0); }

}  // namespace bot
