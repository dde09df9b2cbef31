// The survivor's movement on land and in water. The axe and the attack input raise the swing
// through `_attack`; the movement itself arrives with player locomotion.
#pragma once

#include "engine/scene/Component.h"

class LocomotionPlayer : public engine::Component {
public:
    bool _attack = false;  // the attack/cut swing is requested ("attack")
};
