#include "engine/render/MeshFilter.h"

#include "engine/core/Reflection.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

REGISTER_CLASS_AS(MeshFilter, Component, "MeshFilter") { field("mesh", &MeshFilter::mesh); }

namespace {
// A scene whose meshes name missing vertices or an unknown primitive is refused at load,
// rather than drawn wrong later.
template <class C>
void checkMeshes(const Scene& scene, const char* className, std::vector<std::string>& errors) {
    for (C* c : scene.findObjectsOfType<C>(true)) {
        if (!c->mesh) continue;
        std::string problem = c->mesh->problem();
        if (!problem.empty())
            errors.push_back("'" + c->gameObject()->path() + "': field '" + className + ".mesh': mesh '" +
                             c->mesh->name + "': " + problem);
    }
}

void validateMeshes(const Scene& scene, std::vector<std::string>& errors) {
    checkMeshes<MeshFilter>(scene, "MeshFilter", errors);
    checkMeshes<SkinnedMeshRenderer>(scene, "SkinnedMeshRenderer", errors);
}

const bool meshCheckRegistered = (ContentLibrary::addValidator(&validateMeshes), true);
}  // namespace

}  // namespace engine
