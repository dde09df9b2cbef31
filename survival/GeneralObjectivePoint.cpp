/*
 * Passes the player's entry into this trigger on to the survival controller as a completed
 * mission, and only logs an error when no controller is set.
 */
#include "survival/GeneralObjectivePoint.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "frontend/Catalogue.h"
#include "survival/GameController_sur.h"

void GeneralObjectivePoint::onTriggerEnter(engine::Collider& other) {
    // Colliders of objects with another tag are ignored.
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    engine::trace("coliddde");
    if (game_Controller) game_Controller->LevelCompleted();
    else engine::Log::error(displayName() + ": game_Controller is not set");
}

REGISTER_CLASS(GeneralObjectivePoint, engine::Component) {
    field("game_Controller", &GeneralObjectivePoint::game_Controller);
}
