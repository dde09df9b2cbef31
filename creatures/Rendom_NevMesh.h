// A predator wandering on the navigation mesh. Disabling it stops the animal; `movement`
// gates the hunt while the player is inside the predator's area.
#pragma once

#include "engine/scene/Component.h"

class Rendom_NevMesh : public engine::Component {
public:
    bool movement = false;
};
