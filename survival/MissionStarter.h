// Hands the survival scene to its controller, the way the end of a mission's story does:
// activates the controller's object and flags the raft mission. It hands over on the scene's
// first frame, or at once when the skip button asks first.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class MissionStarter : public engine::Component {
public:
    static constexpr int kRaftMission = 6;

    engine::Ref<engine::GameObject> GameController_;

    void start() override { Skip(); }
    void Skip();
};
