#include "player/Health_Bar_Decreas.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(Health_Bar_Decreas, engine::Component) {
    op("Common_Health_by_WildAnimals", &Health_Bar_Decreas::Common_Health_by_WildAnimals);
}
