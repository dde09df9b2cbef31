// An empty ad component kept so scenes that carry it still load; it has no fields and no
// behaviour.
#pragma once

#include "engine/scene/Component.h"

class StartApp_RewardedVidoe : public engine::Component {};
