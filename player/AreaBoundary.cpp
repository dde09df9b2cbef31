/*
 * Turns trigger enter and exit into one flag: both callbacks go through setHunting, which sets
 * movement on the linked Rendom_NevMesh, true on enter and false on exit.
 */
#include "player/AreaBoundary.h"

#include "creatures/Rendom_NevMesh.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "frontend/Catalogue.h"

void AreaBoundary::onTriggerEnter(engine::Collider& other) { setHunting(other, "collided---", true); }

void AreaBoundary::onTriggerExit(engine::Collider& other) { setHunting(other, "exit---", false); }

void AreaBoundary::setHunting(engine::Collider& other, const char* line, bool on) {
    // Other colliders crossing the boundary must not switch the flag, so the tag is tested first.
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    engine::trace(line);
    if (Object_) Object_->movement = on;
    else engine::Log::error(displayName() + ": Object_ is not set");
}

REGISTER_CLASS(AreaBoundary, engine::Component) { field("Object_", &AreaBoundary::Object_); }
