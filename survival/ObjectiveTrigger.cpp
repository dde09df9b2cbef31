/*
 * Makes the glider vanish when the player reaches it and reports it to the levels manager, which
 * records it and broadcasts the progress.
 */
#include "survival/ObjectiveTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"
#include "survival/SurvivalLevelsManager.h"

void ObjectiveTrigger::start() { levels_manager = engine::findObjectOfType<SurvivalLevelsManager>(true); }

void ObjectiveTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    // Hides only this object's own drawing; the object stays active.
    if (auto* renderer = getComponent<engine::Renderer>()) renderer->setEnabled(false);
    if (levels_manager) levels_manager->UpdateGliderStatus();
    else engine::Log::error(displayName() + ": the scene has no SurvivalLevelsManager");
    // Runs whether or not a manager was found, so the parts of the glider disappear either way.
    for (engine::Transform* child : transform()->children()) child->gameObject()->setActive(false);
}

REGISTER_CLASS(ObjectiveTrigger, engine::Component) {
    readOnly("levels_manager", [](const ObjectiveTrigger& t) { return t.levels_manager; });
}
