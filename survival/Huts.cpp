/*
 * Offers the site to the levels manager when the player walks in. The manager checks the stocks
 * and, if it can take one wood and one stone, calls back BuildShelter(), which swaps the site for
 * the finished structure.
 */
#include "survival/Huts.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "frontend/Catalogue.h"
#include "survival/SurvivalLevelsManager.h"

void Huts::start() {
    levels_manager = engine::findObjectOfType<SurvivalLevelsManager>(true);
    hut_ = this;
}

void Huts::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag(catalogue::tags::Player)) return;
    engine::trace("coliddde");
    // The kind passed here decides whether the manager counts a shelter or a stove.
    if (levels_manager) levels_manager->Shelter_Management(hut_, isHutBuild ? SurvivalLevelsManager::hutSite : SurvivalLevelsManager::stoveSite);
    else engine::Log::error(displayName() + ": the scene has no SurvivalLevelsManager");
}

void Huts::BuildShelter() {
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* part = child->gameObject();
        // Children with the map marker in their name are switched off, the others on.
        part->setActive(part->name.find(catalogue::names::containsMap) == std::string::npos);
    }
    // With the colliders off, the player cannot enter again and pay twice for one site.
    if (auto* sphere = getComponent<engine::SphereCollider>()) sphere->setEnabled(false);
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* mesh = getComponent<engine::MeshRenderer>()) mesh->setEnabled(false);
    setEnabled(false);
}

REGISTER_CLASS(Huts, engine::Component) {
    field("isHutBuild", &Huts::isHutBuild);
    readOnly("levels_manager", [](const Huts& h) { return h.levels_manager; });
    readOnly("hut_", [](const Huts& h) { return h.hut_; });
    op("BuildShelter", &Huts::BuildShelter);
}
