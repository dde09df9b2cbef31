// The random patrol point every wandering animal draws: uniformly, with replacement, and no
// destination at all when it has no points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class NavAgent;
}

namespace patrol {

// Remaining distance below which an animal counts as arrived.
inline constexpr float kArrived = 0.1f;

// Draws `destPoint` and sends `agent` there; false when there was nowhere to go.
bool goToRandomPoint(engine::NavAgent* agent, const std::vector<engine::Ref<engine::Transform>>& points,
                     int32_t& destPoint);

}  // namespace patrol
