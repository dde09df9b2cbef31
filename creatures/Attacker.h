// On the player: the attack input of the animal fights. Bound in the scene to the attack
// button or an animation event; it raises the player's attack animation and, at an animal,
// strikes it through the player's trigger.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class LocomotionPlayer;
class PlayerTrigger;

class Attacker : public engine::Component {
public:
    engine::Ref<LocomotionPlayer> CharCtrlScript;
    engine::Ref<PlayerTrigger> player_trigger;

    // The attack button stays disabled this long after a strike, in seconds.
    static constexpr float kWildAnimalCoolDown = 4.5f;
    static constexpr float kHuntedAnimalCoolDown = 5.7f;

    void start() override;

    void OnCutting(bool val);
};
