/*
 * Works in three passes: collect the distinct materials, sort each mesh into the group of its
 * renderer's first material, then build one child per group. The pieces are converted to this
 * object's local space, so the combined children sit on it without any offset.
 */
#include "diagnostics/CombineMeshes.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Grouping goes by each renderer's first material only: a multi-material mesh goes whole into
// the group of its first material, and a material seen only in later slots gets an empty mesh.
void CombineMeshes::start() {
    const engine::Matrix4x4 toLocal = engine::Matrix4x4::worldToLocal(*transform());

    // In the order the materials are first met, as the combined children are created.
    std::vector<std::pair<engine::AssetRef<engine::Material>, std::vector<engine::Mesh::Piece>>> groups;
    // The returned pointer goes into groups and would dangle once the vector grows, so it is used
    // only before the next insertion.
    auto groupOf = [&groups](const engine::AssetRef<engine::Material>& m) -> std::vector<engine::Mesh::Piece>* {
        for (auto& g : groups)
            if (g.first == m) return &g.second;
        return nullptr;
    };
    for (engine::MeshRenderer* renderer : gameObject()->getComponentsInChildren<engine::MeshRenderer>())
        for (const auto& m : renderer->materials)
            if (m && !groupOf(m)) groups.emplace_back(m, std::vector<engine::Mesh::Piece>{});

    for (engine::MeshFilter* filter : gameObject()->getComponentsInChildren<engine::MeshFilter>()) {
        if (!filter->mesh) continue;
        auto* renderer = filter->getComponent<engine::MeshRenderer>();
        auto* group = renderer ? groupOf(renderer->sharedMaterial()) : nullptr;
        // The first pass made a group for each material it met, so this is reached when the
        // renderer is absent or its first material is empty.
        if (!group) {
            engine::Log::error(displayName() + ": " + filter->gameObject()->path() +
                               " has a mesh but no renderer with a first material; it is not combined");
            continue;
        }
        // Takes vertices from the mesh's space to world space and then to this object's. With this
        // object at x 10 and an unrotated, unscaled child at x 12, a vertex at 0 goes to 12 and
        // then to 2.
        group->push_back({filter->mesh, toLocal * engine::Matrix4x4::localToWorld(*filter->transform())});
        // Switched off only once its mesh is in a group, so a skipped mesh stays visible.
        renderer->setEnabled(false);
    }

    for (auto& [material, pieces] : groups) {
        engine::GameObject* combined = gameObject()->scene()->createObject("Combined mesh", transform());
        // The pieces already hold their place relative to this object, so any other local
        // transform would shift, turn or scale them a second time.
        combined->transform()->setLocalPosition(engine::Vector3::zero());
        combined->transform()->setLocalRotation(engine::Quaternion::identity());
        combined->transform()->setLocalScale(engine::Vector3::one());
        combined->addComponent<engine::MeshFilter>()->mesh = engine::Mesh::combine(pieces, "Combined mesh");
        combined->addComponent<engine::MeshRenderer>()->materials = {material};
    }
}

REGISTER_CLASS(CombineMeshes, engine::Component) {}
