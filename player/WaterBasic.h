// A water surface. Its reaction to the player arrives with player locomotion; until then the
// survival controller only switches it on when a mission starts.
#pragma once

#include "engine/scene/Component.h"

class WaterBasic : public engine::Component {};
