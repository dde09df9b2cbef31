/*
 * Sends the animal to a new random patrol point whenever it is within patrol::kArrived of its
 * current one. start() only looks up the components, and update() does the rest through
 * GotoNextPoint().
 */
#include "creatures/SimpleEnemy.h"

#include "creatures/PatrolPoints.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"

void SimpleEnemy::start() {
    agent = getComponent<engine::NavAgent>();
    animtr = getComponent<engine::Animator>();
}

void SimpleEnemy::update() {
    engine::NavAgent* a = agent.get();
    // The order matters: the agent is asked for its remaining distance only once it is known to
    // exist and be enabled.
    if (a && a->isActiveAndEnabled() && a->remainingDistance() < patrol::kArrived && IsMove_) GotoNextPoint();
}

void SimpleEnemy::GotoNextPoint() {
    if (agent) agent->setEnabled(true);
    if (animtr) {
        animtr->setBool("attack", false);
        animtr->setBool("walk", true);
    }
    // Success also proves that agent is not null, which the log line below relies on to read its
    // speed.
    if (!patrol::goToRandomPoint(agent.get(), points, destPoint)) return;
    engine::Log::info("GotoNextPoint" + gameObject()->name + engine::formatNumber(agent->speed));
}

REGISTER_CLASS(SimpleEnemy, engine::Component) {
    field("points", &SimpleEnemy::points);
    field("agent", &SimpleEnemy::agent);
    field("animtr", &SimpleEnemy::animtr);
    field("destPoint", &SimpleEnemy::destPoint);
    field("IsMove_", &SimpleEnemy::IsMove_);
    op("GotoNextPoint", &SimpleEnemy::GotoNextPoint);
}
