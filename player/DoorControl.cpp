#include "player/DoorControl.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(DoorControl, engine::Component) {
    field("teleportTo", &DoorControl::teleportTo);
    field("AmbIntens", &DoorControl::AmbIntens);
    field("ReflIntens", &DoorControl::ReflIntens);
    field("NExtObj", &DoorControl::NExtObj);
}
