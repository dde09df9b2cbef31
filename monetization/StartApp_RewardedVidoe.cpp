/*
 * Registers the class with reflection as an engine::Component, with an empty body.
 */
#include "monetization/StartApp_RewardedVidoe.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(StartApp_RewardedVidoe, engine::Component) {}
