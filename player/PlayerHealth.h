// The player's health holder of the wild-animal fights. The survival controller keeps the
// player's health itself; this one only offers the old entry point, which takes nothing.
#pragma once

#include "engine/scene/Component.h"

class PlayerHealth : public engine::Component {
public:
    void DecreaseHealth_by_WildAnimals(float val);
};
