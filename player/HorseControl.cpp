/*
 * Moves the horse in update() and passes the resulting speed, strafe and run values to the
 * animator in fixedUpdate(). Control depends on canControll, which other code switches; the
 * downward motion applies whether or not anyone rides.
 */
#include "player/HorseControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Time.h"
#include "frontend/Catalogue.h"
#include "player/LocomotionPlayer.h"

using engine::Input;
namespace input = catalogue::input;

void HorseControl::start() {
    _animator = getComponent<engine::Animator>();
    _charCtrl = getComponent<engine::CharacterMover>();
    if (!_charCtrl) engine::Log::error(displayName() + ": no CharacterMover on the horse");
}

void HorseControl::update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    if (canControll) {
        _run = player_ && player_->_run;
        _speed = Input::getAxis(input::Vertical);
        _strafe = Input::getAxis(input::Horizontal);
        if (Input::getAxis(input::Vertical) > 0 && _charCtrl) _charCtrl->move(self->forward() * _walkSpeed * dt);
        // Backing up runs at half pace: 1.5 units per second when walking, 4 when running.
        if (Input::getAxis(input::Vertical) < 0 && _charCtrl)
            _charCtrl->move(self->forward() * (-_walkSpeed / 2) * dt);
        if (Input::getAxis(input::Horizontal) != 0)
            self->rotate({0, Input::getAxis(input::Horizontal) * rotationSpeed * dt, 0});
        // Chosen after the moves, so a change of gait takes effect on the next frame. The initial
        // _walkSpeed therefore lasts for the first controlled frame only.
        _walkSpeed = _run ? 8.0f : 3.0f;
    } else {
        // Without this the animator would keep the last input of the rider and the standing horse
        // would go on walking in place.
        _speed = 0;
        _strafe = 0;
    }
    if (_charCtrl) _charCtrl->move(moveDirection * speed * dt);
    // Velocity builds up from frame to frame: with the defaults, one second gives a height of -10,
    // which the factor 6 turns into 60 units per second downwards.
    moveDirection.y -= gravity * dt;
}

void HorseControl::fixedUpdate() {
    if (!_animator) return;
    _animator->setFloat("Speed", _speed);
    _animator->setFloat("Strafe", _strafe);
    _animator->setBool("Running", _run);
}

REGISTER_CLASS(HorseControl, engine::Component) {
    readOnly("_animator", [](const HorseControl& h) { return h._animator; });
    readOnly("_charCtrl", [](const HorseControl& h) { return h._charCtrl; });
    field("moveDirection", &HorseControl::moveDirection);
    field("_run", &HorseControl::_run);
    field("canControll", &HorseControl::canControll);
    field("_speed", &HorseControl::_speed);
    field("_strafe", &HorseControl::_strafe);
    field("_walkSpeed", &HorseControl::_walkSpeed);
    field("rotationSpeed", &HorseControl::rotationSpeed);
    field("gravity", &HorseControl::gravity);
    field("speed", &HorseControl::speed);
    field("backBone", &HorseControl::backBone);
    field("horseSaddle", &HorseControl::horseSaddle);
    field("player_", &HorseControl::player_);
}
