// A building site of a shelter or a stove. Entered with a wood and a stone to spend, it
// turns into the built structure for good.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class SurvivalLevelsManager;

class Huts : public engine::Component {
public:
    bool isHutBuild = false;  // true: a shelter; false: a stove
    engine::Ref<SurvivalLevelsManager> levels_manager;  // found on the first frame
    engine::Ref<Huts> hut_;                             // the site itself

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void BuildShelter();
};
