// NavCrowd: how the agents of a scene share the ground. Every step, an agent with others
// near it (walking agents, agents standing still, and bodies that walk by other means, such
// as the player's character mover) takes the velocity closest to the one it wants that does
// not run into them, chosen by Detour's crowd obstacle avoidance; after the agents have
// moved, any that still overlap each other or a body are pushed apart along the mesh. An
// agent with nobody near walks exactly as it would alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class dtObstacleAvoidanceQuery;
struct dtObstacleAvoidanceParams;

namespace engine {

class Component;
class NavAgent;
class Scene;

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // How far ahead, in seconds, an agent looks for others on its way.
    static constexpr float kHorizon = 2.5f;
    // How often the bodies that are not walking agents are looked up again, in steps.
    static constexpr int kObstacleRefresh = 25;

    // Picks the velocities of the agents that want to move this step.
    void steer(const std::vector<NavAgent*>& agents, float dt);
    // Pushes apart what the moves left overlapping.
    void separate(const std::vector<NavAgent*>& agents);
    // Forgets the bodies found so far (a new scene).
    void reset();

private:
    struct Body {
        Vector3 position;
        Vector3 velocity;
        float radius = 0;
        NavAgent* agent = nullptr;  // null: a body the crowd cannot push
    };
    void refreshObstacles(const Scene& scene);
    void gather(const std::vector<NavAgent*>& agents);

    std::unique_ptr<dtObstacleAvoidanceQuery> avoidance_;
    std::unique_ptr<dtObstacleAvoidanceParams> params_;
    std::vector<ObjectHandle> obstacles_;  // character movers and agents standing still
    std::vector<Body> bodies_;
    int stepsToRefresh_ = 0;
};

}  // namespace engine
