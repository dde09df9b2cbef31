/*
 * Turns the player's arrival and the end of the talk into one static broadcast, so listeners need
 * no reference to a particular trigger.
 */
#include "survival/Place_Trigger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "frontend/Catalogue.h"

engine::Event<bool> Place_Trigger::is_Start_Communication;

void Place_Trigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    engine::trace("Start com");
    is_Start_Communication.raise(true);
}

// Has to be called from outside: walking out of the volume raises nothing.
void Place_Trigger::End_Communication() {
    is_Start_Communication.raise(false);
    engine::trace("comm ended---");
}

REGISTER_CLASS(Place_Trigger, engine::Component) { op("End_Communication", &Place_Trigger::End_Communication); }
