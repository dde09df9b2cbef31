// A doorway (cave entrance or exit): where it leads and the light on the far side. The
// teleport is done by player locomotion, which reads these members.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class DoorControl : public engine::Component {
public:
    engine::Ref<engine::Transform> teleportTo;
    float AmbIntens = 0;
    float ReflIntens = 0;
    engine::Ref<engine::GameObject> NExtObj;  // optional: shown after passing
};
