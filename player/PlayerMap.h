// The map canvas: the player's marker and the current goal's marker placed at their world x
// and z, one world unit to one canvas unit.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
}

class PlayerMap : public engine::Component {
public:
    engine::Ref<engine::Image> PlayerSprite;
    engine::Ref<engine::Image> QuestTargetSprite;
    engine::Ref<engine::GameObject> questTarget;  // optional: the current goal
    float PlayerX = 0;
    float PlayerY = 0;  // the player's world z
    engine::Ref<engine::GameObject> player;

    void start() override;
    void update() override;
};
