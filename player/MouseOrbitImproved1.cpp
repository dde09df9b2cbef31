/*
 * Places the camera on a sphere around the target from three numbers kept between frames: yaw x,
 * pitch y and distance. Each update refreshes the player reference and the target; lateUpdate then
 * adjusts distance for walls, updates the fog, adds the look input and writes rotation and
 * position. The wall check measures from where the camera stood before this frame's move, so the
 * steps in lateUpdate depend on their order. The fog needs the player's LocomotionPlayer, for its
 * swimming flag and surface height, and is skipped without it.
 */
#include "player/MouseOrbitImproved1.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "player/LocomotionPlayer.h"

using engine::Vector3;
namespace input = catalogue::input;

namespace {
constexpr float kUnderSurface = 0.8f;  // how far below the swimmer's surface height the fog turns
}

// An angle of 730 becomes 10 and passes a range of -20 to 80 unchanged, while exactly 720 is not
// brought back and clamps to 80.
float MouseOrbitImproved1::ClampAngle(float angle, float min, float max) {
    if (angle < -720) angle += 720;
    if (angle > 720) angle -= 720;
    return engine::mathf::clamp(angle, min, max);
}

// The axes cross over here: the rotation about the vertical axis becomes the yaw x, and the tilt
// becomes the pitch y.
void MouseOrbitImproved1::start() {
    findPlayer();
    const Vector3 angles = transform()->localEulerAngles();
    x = angles.y;
    y = angles.x;
}

// A player still hidden behind a story on the first frame is looked for again until it shows.
void MouseOrbitImproved1::findPlayer() {
    if (objPlayer) return;
    objPlayer = engine::findWithTag(catalogue::tags::Player);
    PlayerControlScr = objPlayer ? objPlayer->getComponent<LocomotionPlayer>() : nullptr;
}

void MouseOrbitImproved1::update() {
    findPlayer();
    // Copied on every update, so a value put in target by other code lasts only until the next
    // one. An unset PlayerCamTarget makes lateUpdate leave the camera where it is.
    target = PlayerCamTarget;
}

void MouseOrbitImproved1::lateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    avoidCollisions(dt);
    changeFog(dt);
    // The yaw step grows with distance: at xSpeed 120 a full axis of 1 turns 12 degrees at
    // distance 5 and 36 degrees at 15. The pitch step below does not depend on distance.
    x += engine::Input::getAxis(input::h1) * xSpeed * distance * 0.02f;
    y -= engine::Input::getAxis(input::v1) * ySpeed * 0.02f;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    const engine::Quaternion rotation = engine::Quaternion::euler(y, x, 0);
    // The clamp also bounds the distance that avoidCollisions has just eased, so with the default
    // limits a wall brings the camera no nearer than 5.
    distance = engine::mathf::clamp(distance - 5 * engine::Input::getAxis(input::MouseScrollWheel), distanceMin,
                                    distanceMax);
    transform()->setRotation(rotation);
    // The offset points backwards along the view, so the target stays in the middle of the picture
    // at any yaw and pitch.
    transform()->setPosition(target->position() + rotation * Vector3(0, 0, -distance));
}

void MouseOrbitImproved1::avoidCollisions(float dt) {
    const Vector3 from = engine::Camera::main() ? engine::Camera::main()->transform()->position() : transform()->position();
    // The player's own capsule stands around the target: the line of sight looks past it.
    uint32_t mask = engine::kAllLayers;
    // Clears the player's layer bit from the mask. A player on the Default layer is not masked
    // out, because that would make the line ignore everything else on that layer too.
    if (objPlayer && objPlayer->layer != catalogue::layers::Default) mask &= ~(1u << objPlayer->layer);
    engine::RaycastHit hit;
    if (engine::Physics::linecast(from, target->position(), hit, mask)) wallHitPos = hit.point;
    tempDist = std::fmin(Vector3::distance(transform()->position(), wallHitPos), distanceMax);
    // Moves a share of the remaining gap instead of jumping: at dt 0.02 the share is 0.1, so a
    // distance of 10 heading for 6 becomes 9.6.
    distance = engine::mathf::lerp(distance, tempDist, dt * 5);
}

void MouseOrbitImproved1::changeFog(float dt) {
    // Out of the water the fog settings stay as they are. PlayerControlScr comes from objPlayer,
    // so once this test passes objPlayer can be used below without its own check.
    if (!PlayerControlScr || !PlayerControlScr->swimming) return;
    engine::RenderState& render = engine::RenderState::current();
    engine::Color blendTarget;
    // 7.2 in water whose swimmers surface at 8: one at the surface sees the fog above water.
    const float underWaterHeight = PlayerControlScr->swimSurfaceHeight - kUnderSurface;
    if (objPlayer->transform()->position().y <= underWaterHeight) {
        render.fogStartDistance = 5;
        render.fogEndDistance = 15;
        blendTarget = underWater;
    } else {
        render.fogStartDistance = 40;
        render.fogEndDistance = 180;
        blendTarget = aboveWater;
    }
    // The fog distances switch at once, but the colour eases over several frames, starting from
    // whatever CurrentColor holds.
    CurrentColor = engine::Color::lerp(CurrentColor, blendTarget, dt * 5);
    render.fogColor = CurrentColor;
}

REGISTER_CLASS(MouseOrbitImproved1, engine::Component) {
    field("PlayerCamTarget", &MouseOrbitImproved1::PlayerCamTarget);
    field("target", &MouseOrbitImproved1::target);
    field("wallHitPos", &MouseOrbitImproved1::wallHitPos);
    field("tempDist", &MouseOrbitImproved1::tempDist);
    field("distance", &MouseOrbitImproved1::distance);
    field("xSpeed", &MouseOrbitImproved1::xSpeed);
    field("ySpeed", &MouseOrbitImproved1::ySpeed);
    field("yMinLimit", &MouseOrbitImproved1::yMinLimit);
    field("yMaxLimit", &MouseOrbitImproved1::yMaxLimit);
    field("distanceMin", &MouseOrbitImproved1::distanceMin);
    field("distanceMax", &MouseOrbitImproved1::distanceMax);
    field("underWater", &MouseOrbitImproved1::underWater);
    field("aboveWater", &MouseOrbitImproved1::aboveWater);
    field("CurrentColor", &MouseOrbitImproved1::CurrentColor);
    field("x", &MouseOrbitImproved1::x);
    field("y", &MouseOrbitImproved1::y);
    readOnly("objPlayer", [](const MouseOrbitImproved1& m) { return m.objPlayer; });
    readOnly("PlayerControlScr", [](const MouseOrbitImproved1& m) { return m.PlayerControlScr; });
    field("xMinLimit", &MouseOrbitImproved1::xMinLimit);
    field("xMaxLimit", &MouseOrbitImproved1::xMaxLimit);
    op("ClampAngle", &MouseOrbitImproved1::ClampAngle);
}
