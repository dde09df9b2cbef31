/*
 * Waits for a contact with an object of one fixed name, then settles this object and hides two
 * others; a missing component or reference just skips its own step.
 */
#include "diagnostics/PushRemover.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "frontend/Catalogue.h"

void PushRemover::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name != catalogue::names::PushRemover) return;
    if (auto* player = getComponent<engine::ClipPlayer>()) player->play();
    // From here on contacts and forces no longer move the body, so it rests where it touched.
    if (auto* body = getComponent<engine::RigidBody>()) body->isKinematic = true;
    if (text) text->setActive(false);
    if (Push_Remover) Push_Remover->setActive(false);
}

REGISTER_CLASS(PushRemover, engine::Component) {
    field("Push_Remover", &PushRemover::Push_Remover);
    field("text", &PushRemover::text);
    op("Remove_Push", &PushRemover::Remove_Push);
}
