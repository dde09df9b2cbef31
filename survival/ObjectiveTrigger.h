// The glider pick-up: the player reaching it takes the glider. The trigger volume stays, so
// reaching it again reports the glider again.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class SurvivalLevelsManager;

class ObjectiveTrigger : public engine::Component {
public:
    engine::Ref<SurvivalLevelsManager> levels_manager;  // found on the first frame

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
