/*
 * Registers the class with reflection as an engine::Component, with an empty body.
 */
#include "monetization/Vidnet_Ads_RewardedVideo.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(Vidnet_Ads_RewardedVideo, engine::Component) {}
