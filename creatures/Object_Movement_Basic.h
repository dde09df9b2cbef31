// A shark's swimming and hunting.
#pragma once

#include "engine/scene/Component.h"

class Object_Movement_Basic : public engine::Component {
public:
    // The shark gives up the hunt; fire-and-forget, the hunt comes with wild-animal behaviour.
    void RecieveInfo() {}
};
