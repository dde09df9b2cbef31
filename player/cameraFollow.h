// A damped follow camera: it drifts to a point behind (or in front of) and above its target
// and turns to look at it.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class cameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 3;
    float height = 3;
    float damping = 5;
    bool smoothRotation = true;
    bool followBehind = true;
    float rotationDamping = 10;

    void update() override;
};
