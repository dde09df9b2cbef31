/*
 * Turns collisions of one body part into damage, alerts or death on the enemy controller at the
 * top of its hierarchy. All parts under the same root share that controller and therefore one
 * health value, which is only lowered here and not tested for zero.
 */
#include "player/HitDetector.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/packages/EnemyController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "frontend/Catalogue.h"

void HitDetector::start() {
    EnemyObj = transform()->root()->gameObject();
    enemyScript = EnemyObj->getComponent<engine::EnemyController>();
}

void HitDetector::onCollisionEnter(const engine::Collision& collision) {
    engine::EnemyController* enemy = enemyScript.get();
    // Once the enemy is dead, further collisions neither lower its health nor call Die() again.
    if (!enemy || !enemy->alive) return;
    using State = engine::EnemyController::State;
    if (collision.gameObject && collision.gameObject->compareTag(catalogue::tags::bullet)) {
        if (thisIsHead) {
            // A head hit equals five body hits, and skips the flinch, sound and state change
            // below.
            enemy->health -= kHeadDamage;
        } else {
            enemy->health -= kBodyDamage;
            if (EnemyObj)
                if (auto* animator = EnemyObj->getComponent<engine::Animator>()) animator->setTrigger("Hited");
            enemy->EnemySounds();
            if (enemy->state == State::Aggro) enemy->SwitchToAttack();
            // An enemy already attacking keeps its state.
            if (enemy->state == State::Idle || enemy->state == State::Patrol) enemy->state = State::Attack;
        }
    }
    auto* own = getComponent<engine::Collider>();
    engine::RigidBody* body = own ? own->attachedRigidBody() : getComponentInParent<engine::RigidBody>();
    // This looks at the part's own speed, not the other body's: at the default limit, 50 survives
    // and anything above it kills.
    if (collision.rigidBody && body && body->speed() > maxSpeed) enemy->Die();
}

REGISTER_CLASS(HitDetector, engine::Component) {
    field("thisIsHead", &HitDetector::thisIsHead);
    field("enemyScript", &HitDetector::enemyScript);
    field("EnemyObj", &HitDetector::EnemyObj);
    field("maxSpeed", &HitDetector::maxSpeed);
}
