// An objective checkpoint. Mounting the horse shows its next checkpoint; reaching checkpoints
// arrives with the player's triggers.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class TriggerChecking : public engine::Component {
public:
    engine::Ref<engine::GameObject> NextTarget;  // optional: the next checkpoint
};
