/*
 * Reports the player's entry to the training controller as a completed mission; without a
 * controller it logs an error and does nothing more.
 */
#include "survival/ObjectivePoint.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "frontend/Catalogue.h"
#include "training/GameController.h"

void ObjectivePoint::onTriggerEnter(engine::Collider& other) {
    // Objects with another tag are ignored.
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    if (game_controller) game_controller->LevelCompleted();
    else engine::Log::error(displayName() + ": game_controller is not set");
}

REGISTER_CLASS(ObjectivePoint, engine::Component) { field("game_controller", &ObjectivePoint::game_controller); }
