/*
 * Activates the hint object when something named exactly as the catalogue's Soldier enters the
 * trigger, and logs an error if none is set; nothing here hides it again.
 */
#include "player/JoyHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "frontend/Catalogue.h"

void JoyHelper::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->name != catalogue::names::Soldier) return;
    engine::trace("hiii");
    if (joyhelper) joyhelper->setActive(true);
    else engine::Log::error(displayName() + ": joyhelper is not set");
}

REGISTER_CLASS(JoyHelper, engine::Component) { field("joyhelper", &JoyHelper::joyhelper); }
