/*
 * Picks a random patrol point and passes its position to the agent, which keeps its old
 * destination on failure.
 */
#include "creatures/PatrolPoints.h"

#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"

namespace patrol {

bool goToRandomPoint(engine::NavAgent* agent, const std::vector<engine::Ref<engine::Transform>>& points,
                     int32_t& destPoint) {
    if (points.empty()) return false;
    // destPoint is overwritten even if the agent or the point then proves null and the call
    // returns false.
    destPoint = engine::Random::range(0, static_cast<int>(points.size()));
    engine::Transform* point = points[static_cast<size_t>(destPoint)].get();
    if (!agent || !point) return false;
    agent->setDestination(point->position());
    return true;
}

}  // namespace patrol
