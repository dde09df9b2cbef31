#include "player/WaterBasic.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(WaterBasic, engine::Component) {}
