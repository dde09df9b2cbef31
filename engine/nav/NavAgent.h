// NavAgent: a component that walks its object over the navigation mesh. Give it a
// destination and, every physics step, it accelerates along the shortest path, turns toward
// where it is going, brakes before the end and stops within its stopping distance. A
// destination off the mesh is replaced by the nearest point the agent can reach. Moving the
// object by hand puts the agent where the object now stands. Disabling the agent stops it
// and drops its path.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

class dtPathCorridor;

namespace engine {

class NavAgent final : public Component {
public:
    NavAgent();
    ~NavAgent() override;

    float speed = 3.5f;          // top speed, units per second
    float angularSpeed = 120.0f;  // turning, degrees per second
    float acceleration = 8.0f;    // units per second squared, speeding up and braking
    float stoppingDistance = 0.0f;
    bool autoBraking = true;      // slow down so as to stop at the end instead of arriving at full speed
    float radius = 0.5f;
    float height = 2.0f;

    // Where the agent is going: the reachable point chosen for the last request.
    [[nodiscard]] Vector3 destination() const { return destination_; }
    // False when the agent is inactive or not on a navigation mesh.
    bool setDestination(Vector3 target);
    // Along the path to the end; 0 without a destination, infinity while the path is not
    // known yet.
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    // True from a request until its path is known (only while a scene's mesh is being made).
    [[nodiscard]] bool pathPending() const { return pending_; }
    [[nodiscard]] bool hasPath() const { return hasPath_; }
    [[nodiscard]] NavPathStatus pathStatus() const { return status_; }
    // A stopped agent brakes and stays put, keeping its path.
    [[nodiscard]] bool isStopped() const { return stopped_; }
    void setStopped(bool on) { stopped_ = on; }
    [[nodiscard]] bool isOnNavMesh() const { return onMesh_; }
    // Puts the agent on the mesh at the point nearest `position`, dropping its path.
    bool warp(Vector3 position);
    void resetPath();
    // The corners still ahead, from the agent to the end.
    void currentPath(NavPath& path) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    friend class NavCrowd;
    void attach(const std::shared_ptr<NavMesh>& mesh);
    // A physics step in two halves, so the crowd can adjust the velocity between them:
    // `prepare` follows hand moves and works out the velocity the path asks for, `advance`
    // moves by the velocity chosen.
    void prepare(float dt);
    void advance(float dt);
    // Moves along the mesh by `offset`, as far as the mesh allows (the crowd keeping agents apart).
    void nudge(Vector3 offset);
    bool place(Vector3 position);
    bool plan();
    void clearPath();
    void moveTransform(Vector3 position);
    void warnOnce(const std::string& text);
    [[nodiscard]] Vector3 searchBox() const;

    std::shared_ptr<NavMesh> mesh_;
    std::unique_ptr<dtPathCorridor> corridor_;
    Vector3 destination_;
    Vector3 requested_;
    Vector3 velocity_;
    Vector3 preferred_;  // this step: where the path asks to go, at the speed wanted
    Vector3 desired_;    // this step: the velocity to move by
    float toStop_ = 0;   // this step: how far it may still go before stopping
    bool moving_ = false;
    Vector3 lastPosition_;  // where the agent last put its object
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool hasPath_ = false;
    bool pending_ = false;
    bool stopped_ = false;
    bool onMesh_ = false;
    bool warned_ = false;
};

}  // namespace engine
