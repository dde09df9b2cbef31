// The rideable horse. Mounting sets canControll once the rider is seated; from then on the
// stick steers it like a tank (forward and back along its heading, left and right turn it)
// and the rider's run toggle picks the gallop. Its own gravity pushes it down at all times.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Animator;
class CharacterMover;
}  // namespace engine

class LocomotionPlayer;

class HorseControl : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::CharacterMover> _charCtrl;
    engine::Vector3 moveDirection;  // gravity velocity: only its height ever changes
    bool _run = false;
    bool canControll = false;  // while true the horse follows the joystick
    float _speed = 0;
    float _strafe = 0;
    float _walkSpeed = 2;       // units per second
    float rotationSpeed = 60;   // degrees per second at full stick
    float gravity = 10;
    float speed = 6;  // factor on moveDirection
    engine::Ref<engine::GameObject> backBone;     // where the rider is attached
    engine::Ref<engine::GameObject> horseSaddle;  // whose rotation the seated rider takes
    engine::Ref<LocomotionPlayer> player_;

    void start() override;
    void update() override;
    void fixedUpdate() override;
};
