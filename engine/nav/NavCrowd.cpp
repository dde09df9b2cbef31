/*
 * Works on a flat snapshot of bodies, rebuilt at the start of both steering and separation because
 * agents move in between. Walking agents carry a pointer back to themselves and can be changed;
 * other bodies are only avoided. Steering reads the velocities the agents prepared and overwrites
 * the desired one, so it belongs after their preparation and before their advance. Separation
 * follows the advance and reuses the obstacle handles that steering last looked up.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourObstacleAvoidance.h>

#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
constexpr int kMaxNeighbours = 8;
constexpr int kSeparationPasses = 4;

Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }
float flatDistance(Vector3 a, Vector3 b) { return flat(a - b).magnitude(); }
}  // namespace

NavCrowd::NavCrowd()
    : avoidance_(std::make_unique<dtObstacleAvoidanceQuery>()), params_(std::make_unique<dtObstacleAvoidanceParams>()) {
    // Room for eight circles and no wall segments.
    avoidance_->init(kMaxNeighbours, 0);
    // Detour's own "good" quality preset.
    *params_ = {};
    params_->velBias = 0.4f;
    params_->weightDesVel = 2.0f;
    params_->weightCurVel = 0.75f;
    params_->weightSide = 0.75f;
    params_->weightToi = 2.5f;
    // steer() uses the same horizon for its search range, so neighbours are collected as far ahead
    // as the sampling looks.
    params_->horizTime = kHorizon;
    params_->gridSize = 33;
    params_->adaptiveDivs = 7;
    params_->adaptiveRings = 2;
    params_->adaptiveDepth = 3;
}

// Defined here, where the Detour query type is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
NavCrowd::~NavCrowd() = default;

// A zero counter makes the next steer() look the obstacles up again at once.
void NavCrowd::reset() {
    obstacles_.clear();
    bodies_.clear();
    stepsToRefresh_ = 0;
}

// Stores handles, not pointers, because an object may be destroyed during the steps before the
// next refresh.
void NavCrowd::refreshObstacles(const Scene& scene) {
    obstacles_.clear();
    for (CharacterMover* m : scene.findObjectsOfType<CharacterMover>()) obstacles_.push_back(m->handle());
    for (NavAgent* a : scene.findObjectsOfType<NavAgent>(true))
        if (!a->isActiveAndEnabled() && a->gameObject()->activeInHierarchy()) obstacles_.push_back(a->handle());
}

void NavCrowd::gather(const std::vector<NavAgent*>& agents) {
    bodies_.clear();
    for (NavAgent* a : agents)
        if (a->onMesh_) bodies_.push_back({a->transform()->position(), a->velocity_, a->radius, a});
    // State is checked again here since it may have changed after the refresh. An agent enabled
    // meanwhile is skipped, or it would appear both as a walker and as an obstacle.
    for (ObjectHandle h : obstacles_) {
        auto* c = static_cast<Component*>(ObjectTable::get(h));
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* m = dynamic_cast<CharacterMover*>(c)) {
            if (m->enabled()) bodies_.push_back({m->transform()->position(), {}, m->radius(), nullptr});
        } else if (auto* a = dynamic_cast<NavAgent*>(c); a && !a->isActiveAndEnabled()) {
            bodies_.push_back({a->transform()->position(), {}, a->radius, nullptr});
        }
    }
}

void NavCrowd::steer(const std::vector<NavAgent*>& agents, float dt) {
    // The counter starts at 0, so the first call refreshes, then every 25th after it. Without a
    // runtime it keeps falling and the refresh happens as soon as one exists.
    if (--stepsToRefresh_ <= 0 && Runtime::exists()) {
        refreshObstacles(Runtime::current().scene());
        stepsToRefresh_ = kObstacleRefresh;
    }
    gather(agents);
    if (bodies_.size() < 2) return;
    // The loop writes only desired_, which no other agent reads here, so the order of agents does
    // not affect the result.
    for (Body& self : bodies_) {
        NavAgent* a = self.agent;
        if (!a || !a->moving_) continue;
        // With radius 0.5 and speed 3.5 this is 0.5 + 3.5 * 2.5 = 9.25; another body of radius 0.5
        // counts up to 9.75 away.
        const float range = self.radius + std::max(a->speed, 0.0f) * kHorizon;
        avoidance_->reset();
        int near = 0;
        for (const Body& other : bodies_) {
            if (&other == &self || near >= kMaxNeighbours) continue;
            if (flatDistance(other.position, self.position) > range + other.radius) continue;
            Vector3 v = flat(other.velocity);
            // Another walker is assumed to keep to where it is heading.
            Vector3 want = other.agent ? flat(other.agent->preferred_) : Vector3{};
            avoidance_->addCircle(&other.position.x, other.radius, &v.x, &want.x);
            ++near;
        }
        if (near == 0) continue;
        Vector3 current = flat(a->velocity_), wanted = flat(a->preferred_), chosen;
        avoidance_->sampleVelocityAdaptive(&self.position.x, self.radius, std::max(a->speed, 0.0f), &current.x,
                                           &wanted.x, &chosen.x, params_.get());
        // The chosen velocity is approached within the agent's acceleration: 8 over a step of 0.02
        // s allows a change of 0.16.
        a->desired_ = Vector3::moveTowards(current, flat(chosen), std::max(a->acceleration, 0.0f) * dt);
    }
}

void NavCrowd::separate(const std::vector<NavAgent*>& agents) {
    gather(agents);
    if (bodies_.size() < 2) return;
    // Pushes are all worked out before any is applied, so both agents of a pair see the same
    // overlap. Two of radius 0.5 standing 0.6 apart overlap by 0.4 and move 0.2 each.
    std::vector<Vector3> push(bodies_.size());
    for (int pass = 0; pass < kSeparationPasses; ++pass) {
        bool any = false;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            if (!bodies_[i].agent) continue;
            Vector3 sum;
            for (size_t j = 0; j < bodies_.size(); ++j) {
                if (i == j) continue;
                Vector3 d = flat(bodies_[i].position - bodies_[j].position);
                float gap = bodies_[i].radius + bodies_[j].radius;
                float dist = d.magnitude();
                if (dist >= gap) continue;
                // Two agents share the way out; a body the crowd cannot push leaves it all to the agent.
                float share = bodies_[j].agent ? 0.5f : 1.0f;
                // Bodies on the same spot have no direction between them; comparing indices sends
                // the two opposite ways along x.
                Vector3 away = dist > 1e-4f ? d / dist : Vector3(i < j ? 1.0f : -1.0f, 0, 0);
                sum += away * ((gap - dist) * share);
            }
            push[i] = sum;
            any = any || sum.sqrMagnitude() > 1e-10f;
        }
        if (!any) break;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            if (!bodies_[i].agent || push[i].sqrMagnitude() <= 1e-10f) continue;
            bodies_[i].agent->nudge(push[i]);
            // Read back because the mesh may have cut the nudge short; the next pass must start
            // from the real position.
            bodies_[i].position = bodies_[i].agent->transform()->position();
        }
    }
}

}  // namespace engine
