// The surface of a body of deep water, on its "underWater" volume: where a swimmer in it
// surfaces (rising stops there) and so where the camera's fog turns from the under-water to
// the above-water look (0.8 lower). The island has water at two levels, the sea's and the
// crater lake's; a volume without one surfaces its swimmers at 8.
#pragma once

#include "engine/scene/Component.h"

class UnderWaterVolume : public engine::Component {
public:
    static constexpr float kDefaultSurface = 8;

    float surfaceHeight = kDefaultSurface;  // the swimmer's height at the surface
};
