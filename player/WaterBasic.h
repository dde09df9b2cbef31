// A shallow-water surface: its waves drift with game time, and while the player wades in it
// the footsteps switch to splashes and a splash effect follows the player on the surface.
// The survival controller switches the surfaces on when a mission starts.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider;
}

class LocomotionPlayer;

class WaterBasic : public engine::Component {
public:
    engine::Ref<engine::GameObject> splashParticle;
    bool splash = false;  // the player is in this water
    engine::Ref<engine::GameObject> player;
    float WaterLevel = 0;  // height of the surface
    engine::Ref<LocomotionPlayer> playerScipt;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
