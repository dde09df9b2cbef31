// The trigger volume at a drill sergeant's meeting place. Owns the conversation broadcast:
// true when the player arrives, false when the conversation ends.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

class Place_Trigger : public engine::Component {
public:
    using Start_Communication = engine::Event<bool>::Function;
    static engine::Event<bool> is_Start_Communication;

    void onTriggerEnter(engine::Collider& other) override;

    void End_Communication();
};
