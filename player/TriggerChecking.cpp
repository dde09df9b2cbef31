#include "player/TriggerChecking.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(TriggerChecking, engine::Component) { field("NextTarget", &TriggerChecking::NextTarget); }
