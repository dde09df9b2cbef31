// TerrainCollider: the collision of the Terrain on the same object - the height field's
// ground (solid below its surface, down to the terrain's height or at least 10 units under
// its lowest point) and the trunks of its trees - as one collider, so a ray
// that hits a tree reports the terrain's collider. It follows edits of the terrain's data.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/terrain/TreeGrid.h"

namespace engine {

class Terrain;
class TerrainData;

class TerrainCollider final : public Collider {
public:
    [[nodiscard]] const ConvexShape* convex() const override { return nullptr; }
    bool raycastShape(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const override;
    [[nodiscard]] bool overlapsShape(const ConvexShape& shape) const override;
    void contactsWith(const ConvexShape& shape, float margin, std::vector<narrowphase::Contact>& out) const override;
    bool sweepShape(const ConvexShape& shape, Vector3 motion, narrowphase::SweepHit& hit) const override;
    void appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const override;

    [[nodiscard]] const TreeGrid& trees() const { return trees_; }

protected:
    Aabb computeWorldShape() override;
    [[nodiscard]] uint64_t shapeRevision() const override;

private:
    [[nodiscard]] const TerrainData* data() const;
    // Calls fn(triangle shape, outward normal) for the ground triangles under a world box.
    template <class F>
    void forEachTriangle(const Aabb& box, F&& fn) const;
    bool raycastGround(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const;
    // True and the height (world y) when a world point lies over the terrain.
    bool surfaceAt(Vector3 point, float& y) const;

    std::shared_ptr<TerrainData> data_;
    Vector3 origin_;
    TreeGrid trees_;
};

}  // namespace engine
