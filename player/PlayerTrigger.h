// The player's trigger volume: which action the axe button performs, the button itself and
// its cool-downs. The animals' health reads and clears the fight it is part of.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class PlayerTrigger : public engine::Component {
public:
    bool is_Rocks_Cutting = false;
    bool is_wild_Animals_Combat = false;
    bool is_Animals_attack = false;
    // The animal being fought; its health clears this when it dies.
    engine::Ref<engine::GameObject> AttackingObject;

    // One step off the health of the animal being fought, then the button cools down for
    // `time` seconds; fire-and-forget, the button comes with the player's triggers.
    void WildAnimals_Health(float time) {}
};
