// A bird circling loosely round a target point: every frame it turns a little toward a new
// random aim point near the target and flies on along its old heading, by a fixed step per
// frame (1 / `speed` units), whatever the frame rate.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Crow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float speed = 2;

    void update() override;
};
