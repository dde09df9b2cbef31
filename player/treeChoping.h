// The player's axe on the terrain's trees. The survival controller restores the felled trees
// on every way out of a mission.
#pragma once

#include "engine/scene/Component.h"

class treeChoping : public engine::Component {
public:
    // Puts every tree of the terrain back as it was when the scene started.
    void ResetTrees();
};
