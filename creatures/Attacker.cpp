/*
 * Passes an attack input on to two places: the attack flag of the player's locomotion and the
 * trigger that knows which animal is in reach. The trigger's flags alone choose the strike and its
 * cool-down.
 */
#include "creatures/Attacker.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "player/LocomotionPlayer.h"
#include "player/PlayerTrigger.h"

void Attacker::start() {
    CharCtrlScript = getComponent<LocomotionPlayer>();
    player_trigger = getComponentInChildren<PlayerTrigger>(true);
}

void Attacker::OnCutting(bool val) {
    if (CharCtrlScript) CharCtrlScript->_attack = val;
    PlayerTrigger* trigger = player_trigger.get();
    if (!trigger) {
        engine::Log::error(displayName() + ": no PlayerTrigger among the player's children");
        return;
    }
    // The wild animal fight is tested first. If both flags are set, one strike is made, with the
    // 4.5 second cool-down.
    if (trigger->is_wild_Animals_Combat) {
        engine::Log::info("is_wild_Animals_Combat");
        trigger->WildAnimals_Health(kWildAnimalCoolDown);
    } else if (trigger->is_Animals_attack) {
        engine::Log::info("animal");
        trigger->WildAnimals_Health(kHuntedAnimalCoolDown);
    }
}

REGISTER_CLASS(Attacker, engine::Component) {
    field("CharCtrlScript", &Attacker::CharCtrlScript);
    field("player_trigger", &Attacker::player_trigger);
    op("OnCutting", &Attacker::OnCutting);
}
