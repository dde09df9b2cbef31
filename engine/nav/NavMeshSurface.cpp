/*
 * Turns the component's fields into the settings the mesh builder takes, and hooks the component
 * into content validation and reflection. Navigation reads the settings when it builds a scene's
 * mesh; the validator runs the same conversion, so what is checked is what would be built with.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Reflection.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

NavBuildSettings NavMeshSurface::settings() const {
    // Values go in by position, and six of them are floats, so a swapped pair would still compile.
    return {agentRadius, agentHeight, maxSlope, stepHeight, cellSize, cellHeight, tileSize};
}

namespace {
// A surface the builder would refuse is refused with the scene, naming the object.
void validateSurfaces(const Scene& scene, std::vector<std::string>& errors) {
    auto surfaces = scene.findObjectsOfType<NavMeshSurface>(true);
    for (NavMeshSurface* s : surfaces)
        if (std::string bad = s->settings().validate(); !bad.empty())
            errors.push_back(s->gameObject()->path() + ": " + bad);
    // The error names the second surface as the extra one and is added once, even with three or
    // more.
    if (surfaces.size() > 1)
        errors.push_back(surfaces[1]->gameObject()->path() + ": NavMeshSurface: a scene has one at most, and " +
                         surfaces[0]->gameObject()->path() + " has one already");
}
// The comma expression registers the validator during static initialisation; the bool only gives
// that call a place to run.
const bool g_validatorAdded = (ContentLibrary::addValidator(&validateSurfaces), true);
}  // namespace

REGISTER_CLASS_AS(NavMeshSurface, Component, "NavMeshSurface") {
    field("agentRadius", &NavMeshSurface::agentRadius);
    field("agentHeight", &NavMeshSurface::agentHeight);
    field("maxSlope", &NavMeshSurface::maxSlope);
    field("stepHeight", &NavMeshSurface::stepHeight);
    field("cellSize", &NavMeshSurface::cellSize);
    field("cellHeight", &NavMeshSurface::cellHeight);
    field("tileSize", &NavMeshSurface::tileSize);
}

}  // namespace engine
