// The player's axe on the terrain's trees. Felled trees change the terrain's shared data, which
// outlives the scene, so the trees as they stood on the first frame are kept and written back
// on every way out of a mission.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/terrain/TreeInstance.h"

class treeChoping : public engine::Component {
public:
    // The active terrain's trees as they were on the first frame.
    std::vector<engine::TreeInstance> originalTreeInstances;

    void start() override;
    // Quitting restores the trees too: the terrain data would otherwise keep the gaps.
    void onApplicationQuit() override { ResetTrees(); }
    // Puts every tree of the terrain back as it was when the scene started.
    void ResetTrees();

private:
    bool taken_ = false;
};
