/*
 * start() turns the army name saved in the preferences into an index into mats and puts that
 * material on the body. Separately, fixedUpdate() casts a short ray ahead while IsCastRay is set
 * and shows the climb button when it hits something climbable.
 */
#include "creatures/SkinChanger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "frontend/Catalogue.h"

void SkinChanger::start() {
    namespace n = catalogue::names;
    std::string army = engine::PlayerPrefs::getString(catalogue::keys::army);
    // The order of mats must follow army1, army2, army3. Any other saved name gives -1 and the
    // body keeps its material.
    int slot = army == n::army1 ? 0 : army == n::army2 ? 1 : army == n::army3 ? 2 : -1;
    if (slot < 0) return;
    auto* skin = body ? body->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
    if (!skin) {
        engine::Log::error(displayName() + ": body carries no SkinnedMeshRenderer to dress");
        return;
    }
    if (static_cast<size_t>(slot) >= mats.size() || !mats[static_cast<size_t>(slot)]) {
        engine::Log::error(displayName() + ": mats has no material for " + army);
        return;
    }
    skin->setMaterial(mats[static_cast<size_t>(slot)]);
}

bool SkinChanger::climbable(const std::string& name) {
    if (name == catalogue::names::climbWall) return true;
    const std::string prefix = catalogue::names::towerPartPrefix;
    // The name must be the prefix plus exactly one digit from 1 to 8: the prefix with 8 passes,
    // with 9 or 12 it does not.
    return name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 &&
           name.back() >= '1' && name.back() <= '8';
}

void SkinChanger::fixedUpdate() {
    if (!IsCastRay) return;
    engine::Transform* t = transform();
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(t->position() + engine::Vector3::up() * kRayLift, t->forward(), kRayLength, hit))
        return;
    if (!hit.collider || !climbable(hit.collider->gameObject()->name)) return;
    // The button is only ever switched on here; looking away does not hide it.
    if (ClimbBtn) ClimbBtn->setActive(true);
    engine::Log::info("hitt----" + hit.collider->gameObject()->name);
}

REGISTER_CLASS(SkinChanger, engine::Component) {
    field("body", &SkinChanger::body);
    field("mats", &SkinChanger::mats);
    field("IsCastRay", &SkinChanger::IsCastRay);
    field("ClimbBtn", &SkinChanger::ClimbBtn);
}
