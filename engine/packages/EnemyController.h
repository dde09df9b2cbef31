// The creature package's enemy controller: a wild animal that lives a calm cycle (idle,
// patrol, feed, rest), turns on the player when it sees it (aggro, then attack), and dies.
//
// Sight is the game's: the controller reads the registered bool field "playerInSight" of
// the component beside it that has one (the animal's eyes), so the package needs no game
// header. Without such a component the animal only fights when provoked (SwitchToAttack, or
// its state set to Attack). The prey is `target`, or the object tagged "Player".
//
// It walks on the NavAgent of its object (without one it stands where it is), so it goes
// round rocks, trunks and other walkers rather than through them. The
// animal's animator, when it has one, gets int "State", float "Speed", bool "Dead" and the
// triggers "Attack" and "Death"; its audio source plays the calls, the bites and the death.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Animator;
class AudioSource;
class NavAgent;
struct FieldInfo;

class EnemyController : public Component {
public:
    enum class State { Idle, Patrol, Attack, Aggro, Feed, Rest };

    bool alive = true;
    float health = 100;  // at 0 or below the animal dies on its next step
    State state = State::Idle;

    Ref<GameObject> target;
    std::vector<Ref<Transform>> patrolPoints;  // none: wanders within `wanderRadius` of home
    float wanderRadius = 15;
    float walkSpeed = 1.5f;
    float runSpeed = 6;
    float turnSpeed = 240;  // degrees per second

    // The calm cycle, seconds in each state.
    float idleTime = 4;
    float patrolTime = 20;
    float feedTime = 8;
    float restTime = 10;

    float aggroTime = 1.5f;     // from noticing the prey to charging
    float attackDistance = 2;
    float attackInterval = 1.5f;
    float loseDistance = 40;    // out of sight and this far: the hunt is given up

    std::vector<std::shared_ptr<AudioClip>> sounds;  // calls, one at random per EnemySounds()
    std::shared_ptr<AudioClip> attackSound;
    std::shared_ptr<AudioClip> deathSound;

    // Raised on every bite, and once at death.
    Event<EnemyController&> attacked;
    Event<EnemyController&> died;

    void awake() override;
    void fixedUpdate() override;

    // Plays one of the animal's calls.
    void EnemySounds();
    // Charges the prey at once.
    void SwitchToAttack();
    void Die();

    [[nodiscard]] bool playerInSight() const;
    [[nodiscard]] GameObject* prey() const;
    [[nodiscard]] float timeInState() const { return stateTime_; }

private:
    void enter(State s);
    void calm(float dt);
    void hunt(float dt);
    // Walks towards `point` at `speed` on the agent; true once within `stopDistance`.
    bool moveTowards(Vector3 point, float speed, float dt, float stopDistance = 0.1f);
    NavAgent* walker();
    // Stops walking: the agent drops its way.
    void halt();
    static constexpr float kArrivalSlack = 0.01f;
    static constexpr float kReplanDistance = 0.5f;
    void face(Vector3 point, float dt);
    void pickPatrolPoint();
    void play(const std::shared_ptr<AudioClip>& clip);
    void setAnimation(float speed);

    mutable Ref<GameObject> tagged_;  // the object tagged "Player" found last
    State entered_ = State::Idle;
    float stateTime_ = 0;
    float attackCooldown_ = 0;
    float moved_ = 0;  // distance moved this step, for the "Speed" parameter
    Vector3 home_;
    Vector3 patrolPoint_;
    int patrolIndex_ = -1;
    Vector3 target_;  // the point the agent was last sent to
    bool hasTarget_ = false;
    bool warnedNoAgent_ = false;
};

template <>
struct EnumNames<EnemyController::State> {
    static std::vector<std::string> names() { return {"Idle", "Patrol", "Attack", "Aggro", "Feed", "Rest"}; }
};

}  // namespace engine
