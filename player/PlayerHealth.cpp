#include "player/PlayerHealth.h"

#include "engine/core/Reflection.h"

// The bites land on the survival controller's health slider; nothing is kept here.
void PlayerHealth::DecreaseHealth_by_WildAnimals(float) {}

REGISTER_CLASS(PlayerHealth, engine::Component) {
    op("DecreaseHealth_by_WildAnimals", &PlayerHealth::DecreaseHealth_by_WildAnimals);
}
