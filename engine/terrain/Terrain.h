// Terrain: a height field with trees on a scene object, drawn from a TerrainData asset. The
// terrain stands axis-aligned with its corner at the object's position (rotation and scale
// are ignored). Its collision is a TerrainCollider on the same object: ground and trees are
// one collider bearing the object's name. Edits go to the shared asset, so they outlive the
// scene: code that must undo them keeps a copy and writes it back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Aabb.h"
#include "engine/scene/Component.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TreeIndex.h"

namespace engine {

class Terrain final : public Component {
public:
    // The first terrain enabled in the running game that is still enabled.
    [[nodiscard]] static Terrain* activeTerrain();

    [[nodiscard]] const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void setTerrainData(std::shared_ptr<TerrainData> data);

    [[nodiscard]] Vector3 size() const;
    [[nodiscard]] Vector3 position() const;
    // The ground's height under a world position, measured from the terrain's base (its
    // object's y); positions beyond the edge take the edge's height.
    [[nodiscard]] float sampleHeight(Vector3 worldPosition) const;

    // Blocks of normalised height samples, `height` rows along z of `width` along x, from
    // sample (x, y). A block that does not fit is refused with an error. Writing a block -
    // even an empty one - makes the collision catch up with every change to the data.
    [[nodiscard]] std::vector<std::vector<float>> getHeights(int32_t x, int32_t y, int32_t width, int32_t height) const;
    void setHeights(int32_t x, int32_t y, const std::vector<std::vector<float>>& block);

    [[nodiscard]] std::vector<TreeInstance> treeInstances() const;
    // Replaces the tree instances as given, every attribute kept as it is, then raises
    // treesChanged with the trunks of the trees that went or came.
    void setTreeInstances(const std::vector<TreeInstance>& trees);
    // Raised after setTreeInstances changed which trunks stand (felled or restored trees),
    // with the world bounds of every trunk that went or came: what blocks the way changed
    // there and nowhere else.
    [[nodiscard]] static Event<Terrain*, const std::vector<Aabb>&>& treesChanged();
    // The world bounds of a tree's colliding trunk; empty (min above max) for a tree that
    // does not collide.
    [[nodiscard]] Aabb trunkBounds(const TreeInstance& tree) const;
    [[nodiscard]] int32_t treeInstanceCount() const;
    // A tree's world position: its normalised position times the size, plus the position.
    [[nodiscard]] Vector3 treeWorldPosition(const TreeInstance& tree) const;
    // The index in the current tree list of the tree nearest to a world point - the first of
    // the nearest when several are as near - or -1 without trees. The index behind it follows
    // every change of the trees, the data or the terrain's position.
    [[nodiscard]] int32_t nearestTree(Vector3 worldPoint) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    [[nodiscard]] bool ready(const char* operation) const;
    std::shared_ptr<TerrainData> data_;
    mutable TreeIndex trees_;
    mutable const TerrainData* indexedData_ = nullptr;
    mutable uint64_t indexedRevision_ = 0;
    mutable Vector3 indexedPosition_;
};

}  // namespace engine
