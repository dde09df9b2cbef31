// An empty ad component kept so scenes that carry it still load; it has no fields and no
// behaviour.
#pragma once

#include "engine/scene/Component.h"

class Vidnet_Ads_RewardedVideo : public engine::Component {};
