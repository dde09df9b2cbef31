// The rideable horse. Mounting writes these members; riding itself follows with the horse.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class HorseControl : public engine::Component {
public:
    bool canControll = false;                 // while true the horse follows the joystick
    engine::Ref<engine::GameObject> backBone;   // where the rider is attached
    engine::Ref<engine::GameObject> horseSaddle;  // whose rotation the seated rider takes
};
