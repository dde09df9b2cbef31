#include "creatures/Object_Movement_Basic.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(Object_Movement_Basic, engine::Component) { op("RecieveInfo", &Object_Movement_Basic::RecieveInfo); }
