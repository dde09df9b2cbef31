/*
 * Turns player input into the steer, accel, brake and shift values of the raft and shows the
 * rafter paddling to match. driverInput picks one of three sources: the plain axes when
 * activeControl is off, otherwise keys and axes or the touch fields, by controlMode. It then
 * passes the result to paddling and finally drops the throttle if nobody is driving.
 */
#include "player/VehicleControl.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace {
// The most steer may change in one call: from 0 to full 1 takes five calls with the stick and
// fifteen by touch.
constexpr float kStickSteerStep = 0.2f;
constexpr float kTouchSteerStep = 0.07f;
constexpr const char* kPaddleParam = "raft";
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";
constexpr const char* kBrakeButton = "Jump";
}  // namespace

void VehicleControl::awake() {
    WheeledVehicle::awake();
    // Without a Rafter both references stay null, and paddling skips the animation and the sound.
    RafterAnim = Rafter ? Rafter->getComponent<engine::Animator>() : nullptr;
    audio_ = Rafter ? Rafter->getComponent<engine::AudioSource>() : nullptr;
}

void VehicleControl::driverInput() {
    if (!activeControl) {
        steer = engine::mathf::moveTowards(steer, engine::Input::getAxis(kHorizontal), kStickSteerStep);
        accel = engine::Input::getAxis(kVertical);
    } else if (controlMode == ControlMode::simple) {
        // Cleared first, so that a raft nobody drives keeps no throttle, brake or shift from an
        // earlier call.
        accel = 0;
        brake = false;
        shift = false;
        if (driven()) {
            steer = engine::mathf::moveTowards(steer, engine::Input::getAxis(kHorizontal), kStickSteerStep);
            accel = engine::Input::getAxis(kVertical);
            brake = engine::Input::getButton(kBrakeButton);
            shift = engine::Input::getKey(engine::KeyCode::LeftShift) || engine::Input::getKey(engine::KeyCode::RightShift);
        }
    } else if (controlMode == ControlMode::touch) {
        // Forward wins when both touch values are set; accelBack counts only while accelFwd is 0.
        accel = accelFwd != 0 ? accelFwd : accelBack;
        steer = engine::mathf::moveTowards(steer, steerAmount, kTouchSteerStep);
    }
    // Steering alone also counts as paddling. This is decided before the line below clears accel,
    // so it follows the input itself.
    paddling(!(accel == 0 && steer == 0));
    if (!driven()) accel = 0;
}

void VehicleControl::paddling(bool on) {
    if (RafterAnim) RafterAnim->setBool(kPaddleParam, on);
    if (audio_) {
        // A sound already playing is left to run on, since this is called again on each
        // driverInput.
        if (!on) audio_->stop();
        else if (!audio_->isPlaying()) audio_->play();
    }
    if (RafterParticles) RafterParticles->setActive(on);
}

REGISTER_CLASS(VehicleControl, engine::WheeledVehicle) {
    field("controlMode", &VehicleControl::controlMode);
    field("activeControl", &VehicleControl::activeControl);
    field("accelFwd", &VehicleControl::accelFwd);
    field("accelBack", &VehicleControl::accelBack);
    field("steerAmount", &VehicleControl::steerAmount);
    field("Rafter", &VehicleControl::Rafter);
    field("RafterParticles", &VehicleControl::RafterParticles);
    readOnly("RafterAnim", [](const VehicleControl& v) { return v.RafterAnim; });
    readOnly("audio_", [](const VehicleControl& v) { return v.audio_; });
}
