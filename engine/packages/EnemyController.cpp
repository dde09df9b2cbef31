/*
 * Runs a creature as a state machine, one fixed step at a time. A step first settles death and any
 * state written from outside, then goes to calm() or hunt(), which move the body through
 * moveTowards() and face() and change state through enter(). The distance covered in the step is
 * gathered in moved_ and handed to the animator at the end as a speed. The fields state and
 * entered_ have to agree after each transition, as a difference between them is read as a change
 * made by other code.
 */
#include "engine/packages/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace engine {

REGISTER_CLASS(EnemyController, Component) {
    field("alive", &EnemyController::alive);
    field("health", &EnemyController::health);
    field("state", &EnemyController::state);
    field("target", &EnemyController::target);
    field("patrolPoints", &EnemyController::patrolPoints);
    field("wanderRadius", &EnemyController::wanderRadius);
    field("walkSpeed", &EnemyController::walkSpeed);
    field("runSpeed", &EnemyController::runSpeed);
    field("turnSpeed", &EnemyController::turnSpeed);
    field("idleTime", &EnemyController::idleTime);
    field("patrolTime", &EnemyController::patrolTime);
    field("feedTime", &EnemyController::feedTime);
    field("restTime", &EnemyController::restTime);
    field("aggroTime", &EnemyController::aggroTime);
    field("attackDistance", &EnemyController::attackDistance);
    field("attackInterval", &EnemyController::attackInterval);
    field("loseDistance", &EnemyController::loseDistance);
    field("sounds", &EnemyController::sounds);
    field("attackSound", &EnemyController::attackSound);
    field("deathSound", &EnemyController::deathSound);
    readOnly("playerInSight", &EnemyController::playerInSight);
    op("EnemySounds", &EnemyController::EnemySounds);
    op("SwitchToAttack", &EnemyController::SwitchToAttack);
    op("Die", &EnemyController::Die);
}

namespace {
// Aggro and Attack are the two left out, and fixedUpdate() sends those to hunt().
bool calmState(EnemyController::State s) {
    using S = EnemyController::State;
    return s == S::Idle || s == S::Patrol || s == S::Feed || s == S::Rest;
}

// A null animator is skipped. One with a controller is written only if it has the parameter, so a
// creature may lack any of them; one without a controller is written regardless.
void setIfPresent(Animator* a, const char* name, auto&& write) {
    if (a && (!a->controller() || a->hasParameter(name))) write(*a, name);
}
}  // namespace

void EnemyController::awake() {
    // Centre of the wander circle, used when no patrol points are set.
    home_ = transform()->position();
    entered_ = state;
}

// The first component with a bool field of this name decides, even when its answer is false; later
// ones are not asked.
bool EnemyController::playerInSight() const {
    for (const auto& c : gameObject()->components()) {
        // This class registers "playerInSight" too, and reading its own entry would call this
        // method again without end.
        if (c.get() == this) continue;
        const ClassInfo* info = c->classInfo();
        const FieldInfo* f = info ? info->findField("playerInSight") : nullptr;
        if (f && f->type.kind == ValueKind::Bool) return f->get(*c).asBool();
    }
    return false;
}

GameObject* EnemyController::prey() const {
    // An explicit target that is inactive gives no prey at all; the tagged player is not used in
    // its place.
    if (GameObject* t = target.get()) return t->activeInHierarchy() ? t : nullptr;
    // Searched again only when the one found last stops being the player (every animal asks
    // every step; the scene is large).
    GameObject* p = tagged_.get();
    if (!p || !p->compareTag("Player") || !p->activeInHierarchy()) tagged_ = p = findWithTag("Player");
    return p;
}

void EnemyController::fixedUpdate() {
    if (!alive) return;
    // Tested before the state change below, so a hit that both empties health and sets a state
    // kills without entering that state.
    if (health <= 0) {
        Die();
        return;
    }
    // A direct write to state skips enter(), so its setup is done here. Writing the state the
    // creature is already in goes unnoticed and leaves the clock and cooldown running.
    if (state != entered_) enter(state);  // changed from outside (a hit)
    float dt = Time::fixedDeltaTime();
    stateTime_ += dt;
    moved_ = 0;
    if (calmState(state)) calm(dt);
    else hunt(dt);
    // Turns distance back into speed: at 1.5 units per second and a 0.02 s step, moved_ is 0.03,
    // and 0.03 / 0.02 gives 1.5 again. A step without walking gives 0.
    setAnimation(moved_ / dt);
}

// Both state fields are set together, or the next fixedUpdate() would enter the state a second
// time. Dropping the path makes the first moveTowards() of the new state plan afresh, and the zero
// cooldown lets the first bite land as soon as the prey is reached.
void EnemyController::enter(State s) {
    state = entered_ = s;
    stateTime_ = 0;
    halt();
    if (s == State::Patrol) pickPatrolPoint();
    if (s == State::Attack) attackCooldown_ = 0;
}

void EnemyController::calm(float dt) {
    // Sight alone is not enough: without prey, hunt() would fall back to Patrol on the next step
    // and the two states would alternate.
    if (playerInSight() && prey()) {
        enter(State::Aggro);
        EnemySounds();
        return;
    }
    // With the default times an undisturbed round takes 4 + 20 + 8 + 10 = 42 seconds.
    switch (state) {
        case State::Idle:
            if (stateTime_ >= idleTime) enter(State::Patrol);
            break;
        case State::Patrol:
            // Reaching a point does not restart the state clock, so one patrol can visit several
            // points before patrolTime ends it.
            if (moveTowards(patrolPoint_, walkSpeed, dt)) pickPatrolPoint();
            if (stateTime_ >= patrolTime) enter(State::Feed);
            break;
        case State::Feed:
            if (stateTime_ >= feedTime) enter(State::Rest);
            break;
        case State::Rest:
            if (stateTime_ >= restTime) enter(State::Idle);
            break;
        default: break;
    }
}

void EnemyController::hunt(float dt) {
    GameObject* p = prey();
    if (!p) {
        enter(State::Patrol);
        return;
    }
    Vector3 at = p->transform()->position();
    // The creature stands and turns during the warning. Distance is not checked here, so only
    // losing the prey altogether stops the charge.
    if (state == State::Aggro) {
        face(at, dt);
        if (stateTime_ >= aggroTime) SwitchToAttack();
        return;
    }
    float distance = Vector3::distance(transform()->position(), at);
    // Both conditions must hold: prey 50 units away but in sight is still chased. With no sight
    // component, distance alone decides.
    if (distance > loseDistance && !playerInSight()) {
        enter(State::Patrol);
        return;
    }
    // Counts down during the chase as well, so running after the prey uses up the wait between
    // bites.
    attackCooldown_ -= dt;
    if (!moveTowards(at, runSpeed, dt, attackDistance)) return;
    face(at, dt);
    if (attackCooldown_ > 0) return;
    attackCooldown_ = attackInterval;
    setIfPresent(getComponent<Animator>(), "Attack", [](Animator& a, const char* n) { a.setTrigger(n); });
    play(attackSound);
    // Nothing is done to the prey here; what a bite costs is up to the listeners.
    attacked.raise(*this);
}

// Warns once per controller rather than on each step. The agent returned may be disabled, which
// moveTowards() checks for itself.
NavAgent* EnemyController::walker() {
    NavAgent* agent = getComponent<NavAgent>();
    if (!agent && !warnedNoAgent_) {
        warnedNoAgent_ = true;
        Log::warning(displayName() + ": needs a NavAgent to walk; it stays where it is");
    }
    return agent;
}

// Looks the agent up directly instead of through walker(), so that merely stopping does not log
// the warning about a lacking agent.
void EnemyController::halt() {
    NavAgent* agent = getComponent<NavAgent>();
    if (agent && agent->isActiveAndEnabled() && agent->hasPath()) agent->resetPath();
    hasTarget_ = false;
}

// Distances are measured on the ground plane, so a height difference does not delay arrival. The
// slack absorbs rounding where the agent stops: with a stop distance of 2, standing 2.005 away
// counts as there.
bool EnemyController::moveTowards(Vector3 point, float speed, float dt, float stopDistance) {
    Vector3 pos = transform()->position();
    Vector3 flat{point.x - pos.x, 0, point.z - pos.z};
    if (flat.magnitude() <= stopDistance + kArrivalSlack) {
        halt();
        return true;
    }
    NavAgent* agent = walker();
    if (!agent || !agent->isActiveAndEnabled()) return false;
    agent->speed = speed;
    agent->angularSpeed = turnSpeed;
    agent->stoppingDistance = stopDistance;
    Vector3 moved{point.x - target_.x, 0, point.z - target_.z};
    // Planning on each step would be wasteful, so a new path waits until the goal is over 0.5 from
    // where the agent was last sent. A player running at 5 units per second shifts 0.1 per 0.02 s
    // step, giving a new path about every sixth step.
    if (!hasTarget_ || moved.magnitude() > kReplanDistance || !agent->hasPath()) {
        // A refused destination leaves hasTarget_ false, so the next call tries again.
        hasTarget_ = agent->setDestination(point);
        target_ = point;
    }
    // Uses the agent's real velocity, not the speed asked for, so the walk animation slows when
    // the agent does.
    moved_ += agent->velocity().magnitude() * dt;
    // A point the mesh cannot reach counts as reached once the agent stands at the end of its way.
    return hasTarget_ && agent->velocity() == Vector3::zero() &&
           agent->remainingDistance() <= stopDistance + kArrivalSlack && !agent->pathPending() &&
           agent->pathStatus() == NavPathStatus::Partial;
}

void EnemyController::face(Vector3 point, float dt) {
    Vector3 pos = transform()->position();
    Vector3 flat{point.x - pos.x, 0, point.z - pos.z};
    // Standing on the point gives no direction to normalize, so the present rotation is kept.
    if (flat.sqrMagnitude() < 1e-8f) return;
    Quaternion want = Quaternion::lookRotation(flat.normalized());
    // Limits the turn per step: 240 degrees per second over 0.02 s is 4.8 degrees.
    transform()->setRotation(Quaternion::rotateTowards(transform()->rotation(), want, turnSpeed * dt));
}

void EnemyController::pickPatrolPoint() {
    std::vector<Transform*> points;
    for (const auto& p : patrolPoints)
        if (p) points.push_back(p.get());
    if (!points.empty()) {
        // The index starts at -1, so the first pick is entry 0; three points give 0, 1, 2, 0. It
        // counts within the list without null entries, and the modulo keeps it valid if that list
        // shrinks.
        patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(points.size());
        patrolPoint_ = points[static_cast<size_t>(patrolIndex_)]->position();
        return;
    }
    Vector2 r = Random::insideUnitCircle() * wanderRadius;
    // The circle's y becomes world z and the height stays that of home: an offset of (9, -3) lands
    // at home + (9, 0, -3).
    patrolPoint_ = home_ + Vector3(r.x, 0, r.y);
}

void EnemyController::EnemySounds() {
    if (sounds.empty()) return;
    play(sounds[static_cast<size_t>(Random::range(0, static_cast<int>(sounds.size())))]);
}

// Called when the warning time is over, and open to outside callers to provoke the creature. A
// call during an attack restarts the state and clears the cooldown.
void EnemyController::SwitchToAttack() {
    if (!alive) return;
    enter(State::Attack);
    EnemySounds();
}

void EnemyController::Die() {
    if (!alive) return;
    // Cleared before anything else, so a second call, even from a died listener, returns at once
    // and the event is raised a single time.
    alive = false;
    halt();
    Animator* a = getComponent<Animator>();
    setIfPresent(a, "Dead", [](Animator& an, const char* n) { an.setBool(n, true); });
    setIfPresent(a, "Death", [](Animator& an, const char* n) { an.setTrigger(n); });
    // Later steps return early in fixedUpdate() and no longer reach setAnimation(), so the speed
    // has to be zeroed here.
    setIfPresent(a, "Speed", [](Animator& an, const char* n) { an.setFloat(n, 0); });
    play(deathSound);
    died.raise(*this);
}

void EnemyController::play(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(clip);
}

void EnemyController::setAnimation(float speed) {
    Animator* a = getComponent<Animator>();
    // The animator gets the enum's position: Idle 0, Patrol 1, Attack 2, Aggro 3, Feed 4, Rest 5.
    // Reordering State would change what existing animator conditions mean.
    setIfPresent(a, "State", [&](Animator& an, const char* n) { an.setInteger(n, static_cast<int32_t>(state)); });
    setIfPresent(a, "Speed", [&](Animator& an, const char* n) { an.setFloat(n, speed); });
}

}  // namespace engine
