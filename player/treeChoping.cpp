#include "player/treeChoping.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/terrain/Terrain.h"

void treeChoping::start() {
    if (engine::Terrain* terrain = engine::Terrain::activeTerrain()) {
        originalTreeInstances = terrain->treeInstances();
        taken_ = true;
    }
}

void treeChoping::ResetTrees() {
    // Without a first-frame copy there is nothing to restore, and writing an empty list
    // would clear the island.
    engine::Terrain* terrain = engine::Terrain::activeTerrain();
    if (terrain && taken_) terrain->setTreeInstances(originalTreeInstances);
    engine::trace("Quitcalled");
}

REGISTER_CLASS(treeChoping, engine::Component) {
    readOnly("originalTreeInstances", [](const treeChoping& t) { return t.originalTreeInstances; });
    op("ResetTrees", &treeChoping::ResetTrees);
}
