/*
 * Sends the agent off once in start, then polls it each physics step to see when the Run animation
 * flag can drop. The flag is raised only in start, so a second trip would need it raised again.
 */
#include "player/BasicMove.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"

namespace {
constexpr const char* kRun = "Run";
}

void BasicMove::start() {
    agent = getComponent<engine::NavAgent>();
    anim = getComponent<engine::Animator>();
    if (anim) anim->setBool(kRun, true);
    if (!agent) {
        engine::Log::error(displayName() + ": no NavAgent to walk with");
        return;
    }
    if (Destination_) agent->setDestination(Destination_->position());
    else engine::Log::error(displayName() + ": Destination_ is not set");
}

void BasicMove::fixedUpdate() {
    if (!agent) return;
    dist = agent->remainingDistance();
    // While the path is still being computed, the distance says nothing about arrival, so the test
    // waits.
    if (agent->pathPending()) return;
    const bool arrived = dist <= agent->stoppingDistance;
    // Being near is not enough: with a stopping distance of 0.5 and 0.4 left, an agent still
    // moving along its path keeps running.
    const bool still = !agent->hasPath() || agent->velocity() == engine::Vector3::zero();
    if (arrived && still && anim) anim->setBool(kRun, false);
}

REGISTER_CLASS(BasicMove, engine::Component) {
    readOnly("agent", [](const BasicMove& b) { return b.agent; });
    field("Destination_", &BasicMove::Destination_);
    readOnly("anim", [](const BasicMove& b) { return b.anim; });
    field("dist", &BasicMove::dist);
}
