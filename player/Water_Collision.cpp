/*
 * Fails the mission through the game controller when the object entering the trigger bears the
 * survivor's catalogue name; the match is by name, so renaming that figure breaks it, and other
 * entrants are merely traced.
 */
#include "player/Water_Collision.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "frontend/Catalogue.h"
#include "survival/GameController_sur.h"

void Water_Collision::onTriggerEnter(engine::Collider& other) {
    const std::string& name = other.gameObject()->name;
    if (name == catalogue::names::survivor) {
        if (game_controler) game_controler->LevelFailed();
        else engine::Log::error(displayName() + ": game_controler is not set");
    }
    engine::trace(name);
}

REGISTER_CLASS(Water_Collision, engine::Component) { field("game_controler", &Water_Collision::game_controler); }
