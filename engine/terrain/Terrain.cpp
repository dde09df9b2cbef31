/*
 * A terrain is a thin scene-side face on a shared TerrainData asset: height and tree calls move
 * between world and local space here and pass on to the asset, which does the storing and
 * checking. Edits go through the asset's setters, which bump its revision; nearestTree compares
 * that revision with the one it last indexed and rebuilds its lookup lazily. Replacing the trees
 * also works out which trunks differ and announces their bounds through one event shared between
 * terrains. Enabled terrains are kept in a list in the order they were enabled, and its front is
 * the active one.
 */
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// A function-local static is built on first use, so the list exists however early a terrain is
// enabled.
std::vector<Terrain*>& enabledTerrains() {
    static std::vector<Terrain*> list;
    return list;
}
}  // namespace

Terrain* Terrain::activeTerrain() {
    auto& list = enabledTerrains();
    return list.empty() ? nullptr : list.front();
}

void Terrain::onEnable() { enabledTerrains().push_back(this); }
void Terrain::onDisable() { std::erase(enabledTerrains(), this); }

void Terrain::setTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    // The address alone cannot prove the index current: a new asset may be allocated where the old
    // one lay and carry the same revision. Clearing it forces a rebuild.
    indexedData_ = nullptr;
    Collider::markShapesChanged();
}

// Guards the operations that report missing data. size, treeInstances, treeInstanceCount,
// trunkBounds and nearestTree fall back quietly instead.
bool Terrain::ready(const char* operation) const {
    if (data_) return true;
    Log::error(displayName() + ": " + operation + " needs terrain data, and none is set");
    return false;
}

Vector3 Terrain::size() const { return data_ ? data_->terrainSize() : Vector3::zero(); }

Vector3 Terrain::position() const { return transform()->position(); }

float Terrain::sampleHeight(Vector3 worldPosition) const {
    if (!ready("sampleHeight")) return 0.0f;
    // Only x and z matter here. The result is relative to the base, so a world y needs
    // position().y added.
    Vector3 local = worldPosition - position();
    return data_->interpolatedHeight(local.x, local.z);
}

std::vector<std::vector<float>> Terrain::getHeights(int32_t x, int32_t y, int32_t width, int32_t height) const {
    std::vector<std::vector<float>> out;
    if (!ready("getHeights")) return out;
    std::string error;
    if (!data_->getHeights(x, y, width, height, out, error)) Log::error(displayName() + ": getHeights: " + error);
    return out;
}

void Terrain::setHeights(int32_t x, int32_t y, const std::vector<std::vector<float>>& block) {
    if (!ready("setHeights")) return;
    std::string error;
    if (!data_->setHeights(x, y, block, error)) Log::error(displayName() + ": setHeights: " + error);
}

std::vector<TreeInstance> Terrain::treeInstances() const {
    return data_ ? data_->treeInstances : std::vector<TreeInstance>{};
}

Event<Terrain*, const std::vector<Aabb>&>& Terrain::treesChanged() {
    static Event<Terrain*, const std::vector<Aabb>&> event;
    return event;
}

Aabb Terrain::trunkBounds(const TreeInstance& tree) const {
    const TreePrototype* proto = data_ ? data_->prototypeOf(tree) : nullptr;
    float r = proto ? std::fabs(proto->colliderRadius * tree.widthScale) : 0.0f;
    float h = proto ? std::fabs(proto->colliderHeight * tree.heightScale) : 0.0f;
    // Written as a negation so that NaN sizes also give the empty box, which callers recognise by
    // min.x above max.x. With radius 0.5, widthScale 2, height 4 and heightScale 1.5, the box
    // reaches 1 to each side of the base and 6 up.
    if (!(r > 0.0f && h > 0.0f)) return Aabb{Vector3::one(), Vector3::zero()};
    Vector3 base = treeWorldPosition(tree);
    return Aabb{base - Vector3{r, 0.0f, r}, base + Vector3{r, h, r}};
}

namespace {
// What decides where a trunk stands and how big it is, as bits: a total order even for
// values that are not numbers.
auto trunkKey(const TreeInstance& t) {
    // Comparing floats directly would break the strict ordering std::sort needs as soon as a NaN
    // appears. As bits, 0.0 and -0.0 count as different.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return std::make_tuple(bits(t.position.x), bits(t.position.z), bits(t.position.y), bits(t.widthScale),
                           bits(t.heightScale), t.prototypeIndex);
}
bool byTrunk(const TreeInstance& a, const TreeInstance& b) { return trunkKey(a) < trunkKey(b); }
}  // namespace

void Terrain::setTreeInstances(const std::vector<TreeInstance>& trees) {
    if (!ready("setTreeInstances")) return;
    // The old list must be copied before the asset overwrites it.
    std::vector<TreeInstance> before = data_->treeInstances, after = trees;
    data_->setTreeInstances(trees);
    std::sort(before.begin(), before.end(), byTrunk);
    std::sort(after.begin(), after.end(), byTrunk);
    std::vector<TreeInstance> changed;
    // Both ranges must be sorted by this same comparison. Duplicates are matched one to one: three
    // equal trunks before and two after leave one in changed. A tree that moved appears twice, at
    // its old and its new place.
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(changed),
                                  byTrunk);
    std::vector<Aabb> trunks;
    for (const TreeInstance& t : changed)
        if (Aabb b = trunkBounds(t); b.min.x <= b.max.x) trunks.push_back(b);
    // Raised last, so listeners that query the terrain already see the new trees.
    if (!trunks.empty()) treesChanged().raise(this, trunks);
}

int32_t Terrain::treeInstanceCount() const { return data_ ? static_cast<int32_t>(data_->treeInstances.size()) : 0; }

Vector3 Terrain::treeWorldPosition(const TreeInstance& tree) const {
    return Vector3::scale(tree.position, size()) + position();
}

int32_t Terrain::nearestTree(Vector3 worldPoint) const {
    if (!data_) return -1;
    const Vector3 at = position();
    // The indexed points are world positions, so moving the terrain makes them stale just as a
    // data edit does.
    if (indexedData_ != data_.get() || indexedRevision_ != data_->revision() || !(indexedPosition_ == at)) {
        std::vector<Vector3> world;
        world.reserve(data_->treeInstances.size());
        for (const TreeInstance& t : data_->treeInstances) world.push_back(treeWorldPosition(t));
        trees_.build(std::move(world));
        indexedData_ = data_.get();
        indexedRevision_ = data_->revision();
        indexedPosition_ = at;
    }
    return trees_.nearest(worldPoint);
}

REGISTER_CLASS_AS(Terrain, Component, "Terrain") {
    field("terrainData", &Terrain::terrainData, &Terrain::setTerrainData);
    readOnly("size", &Terrain::size);
    readOnly("position", &Terrain::position);
    readOnly("treeInstanceCount", &Terrain::treeInstanceCount);
    property("treeInstances", &Terrain::treeInstances, &Terrain::setTreeInstances);
    op("sampleHeight", &Terrain::sampleHeight);
    op("nearestTree", &Terrain::nearestTree);
    op("getHeights", &Terrain::getHeights);
    op("setHeights", &Terrain::setHeights);
}

}  // namespace engine
