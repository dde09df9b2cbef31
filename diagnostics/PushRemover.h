// A pushable object that locks in place at its goal: touching the object named "PushRemover"
// plays its clip, stops it being pushed and hides the goal and its hint.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class PushRemover : public engine::Component {
public:
    engine::Ref<engine::GameObject> Push_Remover;  // the goal marker
    engine::Ref<engine::GameObject> text;          // its hint

    void onCollisionEnter(const engine::Collision& collision) override;
    // Kept for the scenes' bindings; the goal does the work on contact.
    void Remove_Push() {}
};
