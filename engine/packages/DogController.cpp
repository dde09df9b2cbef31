/*
 * Makes the dog run after its master and settle down once it has stayed close for long enough.
 * Each physics step picks whom to follow, compares the distance on the ground, steers the NavAgent
 * or stops it, and then passes the result to the Animator. `idling` is both input and output: it
 * is set here after the wait, and other code has to clear it before the dog follows again.
 */
#include "engine/packages/DogController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace engine {

REGISTER_CLASS(DogController, Component) {
    field("idling", &DogController::idling);
    field("master", &DogController::master);
    field("followDistance", &DogController::followDistance);
    field("runSpeed", &DogController::runSpeed);
    field("turnSpeed", &DogController::turnSpeed);
    field("idleAfter", &DogController::idleAfter);
}

GameObject* DogController::followed() const {
    // An assigned master that is inactive gives null, with no fallback to the player. Without a
    // master, the tagged player is cached and searched for again once it is gone, retagged or
    // inactive.
    if (GameObject* m = master.get()) return m->activeInHierarchy() ? m : nullptr;
    GameObject* p = tagged_.get();
    if (!p || !p->compareTag("Player") || !p->activeInHierarchy()) tagged_ = p = findWithTag("Player");
    return p;
}

void DogController::fixedUpdate() {
    float dt = Time::fixedDeltaTime();
    float speed = 0;
    NavAgent* agent = getComponent<NavAgent>();
    GameObject* m = idling ? nullptr : followed();
    if (m) {
        Transform* t = transform();
        Vector3 to = m->transform()->position() - t->position();
        to.y = 0;
        if (to.magnitude() > followDistance + kHeelSlack) {
            run(agent, m->transform()->position());
            // Uses the agent's actual velocity rather than runSpeed, so the animation matches a
            // dog that is slowed or blocked.
            speed = agent ? agent->velocity().magnitude() : 0;
            besideMaster_ = 0;
        } else {
            stop(agent);
            if ((besideMaster_ += dt) >= idleAfter) idling = true;
        }
    } else {
        stop(agent);
    }
    // Starts the wait from zero when idling is cleared; otherwise the dog could settle again at
    // once.
    if (idling) besideMaster_ = 0;
    if (Animator* a = getComponent<Animator>()) {
        // With a controller, only parameters it has are set.
        if (!a->controller() || a->hasParameter("idle")) a->setBool("idle", idling);
        if (!a->controller() || a->hasParameter("Speed")) a->setFloat("Speed", speed);
    }
}

void DogController::run(NavAgent* agent, Vector3 to) {
    if (!agent) {
        if (!warnedNoAgent_) Log::warning(displayName() + ": needs a NavAgent to run; it stays where it is");
        warnedNoAgent_ = true;
        return;
    }
    if (!agent->isActiveAndEnabled()) return;
    // Copied on each running step, so changes to the fields take effect during a run.
    agent->speed = runSpeed;
    agent->angularSpeed = turnSpeed;
    agent->stoppingDistance = followDistance;
    Vector3 moved = to - sentTo_;
    moved.y = 0;
    // Plans again only without a path or when the master has moved far enough, sideways, from the
    // last destination, which avoids a new path every step.
    if (!agent->hasPath() || moved.magnitude() > kReplanDistance) {
        agent->setDestination(to);
        sentTo_ = to;
    }
}

void DogController::stop(NavAgent* agent) {
    if (agent && agent->isActiveAndEnabled() && agent->hasPath()) agent->resetPath();
}

}  // namespace engine
