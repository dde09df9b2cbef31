// Shows a hint object when a soldier walks into its trigger volume.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class JoyHelper : public engine::Component {
public:
    engine::Ref<engine::GameObject> joyhelper;

    void onTriggerEnter(engine::Collider& other) override;
};
