/*
 * Decides whether an animal sees the player, using the trigger events of its sphere collider.
 * While the player stays inside, a cone test and then a ray test can set playerInSight; leaving
 * the volume clears it. start must have found the player and the collider, or nothing is ever
 * seen.
 */
#include "creatures/EnemySences.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/packages/EnemyController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"

void EnemySences::start() {
    enemyScript = getComponent<engine::EnemyController>();
    col = getComponent<engine::SphereCollider>();
    player = engine::findWithTag(catalogue::tags::Player);
}

void EnemySences::onTriggerStay(engine::Collider& other) {
    if (!enemyScript || !enemyScript->alive) return;
    if (!player || other.gameObject() != player.get()) return;
    engine::Vector3 own = transform()->position();
    engine::Vector3 v = player->transform()->position() - own;
    // The angle is measured from straight ahead to one side, hence the half: a width of 110 allows
    // 55 degrees each way.
    if (!(engine::Vector3::angle(v, transform()->forward()) < fieldOfViewAngle * 0.5f)) return;
    if (!col) return;
    engine::RaycastHit hit;
    // The ray starts one unit above the animal's position along its up axis, and the hit must be
    // tagged as the player, so another collider hit instead blocks the view.
    if (engine::Physics::raycast(own + transform()->up(), v.normalized(), col->radius(), hit) && hit.collider &&
        hit.collider->gameObject()->compareTag(catalogue::tags::Player)) {
        playerInSight = true;
        engine::Log::info("I SEE U!!!");
    }
}

// There is no check for a living animal here, so the flag is cleared after its death too.
void EnemySences::onTriggerExit(engine::Collider& other) {
    if (player && other.gameObject() == player.get()) playerInSight = false;
}

REGISTER_CLASS(EnemySences, engine::Component) {
    field("fieldOfViewAngle", &EnemySences::fieldOfViewAngle);
    field("playerInSight", &EnemySences::playerInSight);
    field("enemyScript", &EnemySences::enemyScript);
    field("col", &EnemySences::col);
    field("player", &EnemySences::player);
}
