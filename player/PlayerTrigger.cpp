#include "player/PlayerTrigger.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(PlayerTrigger, engine::Component) {
    field("is_Rocks_Cutting", &PlayerTrigger::is_Rocks_Cutting);
    field("is_wild_Animals_Combat", &PlayerTrigger::is_wild_Animals_Combat);
    field("is_Animals_attack", &PlayerTrigger::is_Animals_attack);
    field("AttackingObject", &PlayerTrigger::AttackingObject);
    op("WildAnimals_Health", &PlayerTrigger::WildAnimals_Health);
}
