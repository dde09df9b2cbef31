// The health of an animal the player fights.
#pragma once

#include "engine/scene/Component.h"

class Health_Bar_Decreas : public engine::Component {
public:
    // One hit on the animal; fire-and-forget, the damage rules come with animal health.
    void Common_Health_by_WildAnimals() {}
};
