/*
 * Registers the one value that water volumes carry, surfaceHeight.
 */
#include "player/UnderWaterVolume.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(UnderWaterVolume, engine::Component) { field("surfaceHeight", &UnderWaterVolume::surfaceHeight); }
