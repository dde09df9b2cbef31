/*
 * Answers physics queries against a height field and its tree trunks from a snapshot that
 * computeWorldShape takes: the data, the terrain's origin and a grid of trunks. shapeRevision
 * changes with the terrain's data, which is how a stale snapshot can be told. Rays walk the height
 * cells in order, while overlap, contact and sweep queries build triangles just for the cells
 * under the shape's bounds; each then tries the trunks as capsules. A surface has no thickness, so
 * overlap and contact queries first check whether the shape's centre is below ground.
 */
#include "engine/terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/terrain/GridWalk.h"
#include "engine/terrain/Terrain.h"

namespace engine {
namespace {
// Least depth of solid ground, for terrains whose size.y is smaller.
constexpr float kSolidDepth = 10.0f;
}  // namespace

const TerrainData* TerrainCollider::data() const { return data_.get(); }

// Mixes the base revision with which data is in use and how often it was edited. The terrain is
// looked up afresh, because the snapshot in data_ may be the very thing that is out of date.
uint64_t TerrainCollider::shapeRevision() const {
    const Terrain* t = gameObject() ? gameObject()->getComponent<Terrain>() : nullptr;
    const TerrainData* d = t ? t->terrainData().get() : nullptr;
    uint64_t h = Collider::shapeRevision() * 0x9E3779B97F4A7C15ull;
    // The address tells two assets apart even when their revisions are equal. The shifts make the
    // result depend on the order of mixing, so changes in two inputs are unlikely to cancel out.
    h ^= reinterpret_cast<uintptr_t>(d) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    if (d) h ^= d->revision() + 0x85EBCA6Bull + (h << 6) + (h >> 2);
    return h;
}

Aabb TerrainCollider::computeWorldShape() {
    const Terrain* t = gameObject()->getComponent<Terrain>();
    // Sharing ownership keeps the data alive for queries even if the terrain is given another
    // asset before the next rebuild.
    data_ = t ? t->terrainData() : nullptr;
    origin_ = transform()->position();
    if (!data_) {
        // Drops the old trunks, which would otherwise still be hit after the data is gone.
        trees_ = TreeGrid{};
        return Aabb{origin_, origin_};
    }
    trees_.build(*data_, origin_);
    Vector3 size = data_->terrainSize();
    // The ground is solid for a while below its lowest point, so things sunk into it are
    // found and pushed back up.
    float depth = std::fmax(size.y, kSolidDepth);
    // With size.y 4 and a lowest point of 1, depth is 10 and the box starts 9 below the origin.
    Aabb box{origin_ + Vector3{0.0f, data_->minHeight() - depth, 0.0f},
             origin_ + Vector3{size.x, data_->maxHeight(), size.z}};
    if (!trees_.trunks().empty()) {
        // Trunks can rise above the highest ground or lean out over the edge, and the box must
        // hold them too. The radius is added on each axis to cover the capsule's round ends.
        for (const auto& k : trees_.trunks()) {
            box.min = Vector3::min(box.min, k.bottom - Vector3::one() * k.radius);
            box.max = Vector3::max(box.max, k.top + Vector3::one() * k.radius);
        }
    }
    return box;
}

// The visitor's return type picks the behaviour: one returning bool can end the search early, any
// other sees each triangle that passes the height test.
template <class F>
void TerrainCollider::forEachTriangle(const Aabb& box, F&& fn) const {
    const TerrainData* d = data();
    if (!d) return;
    const int32_t cells = d->resolution() - 1;
    const float cw = d->cellWidth(), cd = d->cellDepth();
    // Turns a world interval into cell indices, or returns false when it misses the grid. With the
    // origin at 0, cells 2 wide and 4 cells, the interval 3 to 9 gives floors 1 and 4, clamped to
    // cells 1 to 3. Limits are compared as floats first, so a huge box never reaches the integer
    // cast out of range.
    auto range = [&](float lo, float hi, float o, float cell, int32_t& a, int32_t& b) {
        float fa = std::floor((lo - o) / cell), fb = std::floor((hi - o) / cell);
        if (fb < 0.0f || fa > static_cast<float>(cells - 1)) return false;
        a = fa < 0.0f ? 0 : static_cast<int32_t>(fa);
        b = fb > static_cast<float>(cells - 1) ? cells - 1 : static_cast<int32_t>(fb);
        return true;
    };
    int32_t x0, x1, z0, z1;
    if (!range(box.min.x, box.max.x, origin_.x, cw, x0, x1) || !range(box.min.z, box.max.z, origin_.z, cd, z0, z1))
        return;
    for (int32_t j = z0; j <= z1; ++j)
        for (int32_t i = x0; i <= x1; ++i) {
            auto corner = [&](int32_t ci, int32_t cj) {
                return origin_ + Vector3{static_cast<float>(ci) * cw, d->sampleHeight(ci, cj), static_cast<float>(cj) * cd};
            };
            Vector3 p00 = corner(i, j), p10 = corner(i + 1, j), p01 = corner(i, j + 1), p11 = corner(i + 1, j + 1);
            float lowest = std::fmin(std::fmin(p00.y, p10.y), std::fmin(p01.y, p11.y));
            float highest = std::fmax(std::fmax(p00.y, p10.y), std::fmax(p01.y, p11.y));
            // The small slack keeps cells that just touch the box from being lost to rounding,
            // which matters most on flat ground where lowest equals highest.
            if (highest < box.min.y - 1e-3f || lowest > box.max.y + 1e-3f) continue;
            // Wound so that (b - a) x (c - a) points up, out of the ground.
            if constexpr (std::is_same_v<std::invoke_result_t<F, const ConvexShape&>, bool>) {
                // A visitor that answers true has found what it looked for.
                if (fn(ConvexShape::triangle(p00, p11, p10)) || fn(ConvexShape::triangle(p00, p01, p11))) return;
            } else {
                fn(ConvexShape::triangle(p00, p11, p10));
                fn(ConvexShape::triangle(p00, p01, p11));
            }
        }
}

// Leaves y untouched when it returns false. The edge itself counts as terrain; beyond it there is
// no ground, although interpolatedHeight would still return the edge's height.
bool TerrainCollider::surfaceAt(Vector3 point, float& y) const {
    const TerrainData* d = data();
    if (!d) return false;
    Vector3 local = point - origin_;
    Vector3 size = d->terrainSize();
    if (local.x < 0.0f || local.z < 0.0f || local.x > size.x || local.z > size.z) return false;
    y = origin_.y + d->interpolatedHeight(local.x, local.z);
    return true;
}

bool TerrainCollider::raycastGround(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const {
    const TerrainData* d = data();
    if (!d) return false;
    const int32_t cells = d->resolution() - 1;
    const float cw = d->cellWidth(), cd = d->cellDepth();
    const Vector3 size = d->terrainSize();
    // The slack gives perfectly flat ground a box with some thickness for the ray to enter.
    Vector3 lo{0.0f, d->minHeight() - 1e-3f, 0.0f}, hi{size.x, d->maxHeight() + 1e-3f, size.z};
    Vector3 local = origin - origin_;
    Vector3 inv = Aabb::safeInverse(dir);
    float tStart;
    if (!Aabb{lo, hi}.intersectsRay(local, inv, maxDistance, tStart)) return false;
    // The exit parameter of the same box.
    float tEnd = maxDistance;
    for (int a = 0; a < 3; ++a) {
        // A ray running along this axis never leaves through its faces, so the axis sets no limit.
        if (std::fabs(dir[a]) < 1e-12f) continue;
        float t1 = (lo[a] - local[a]) * inv[a], t2 = (hi[a] - local[a]) * inv[a];
        // The later of the two crossings is the exit. For bounds 0 and 100, a start at 20 and a
        // direction of 0.5, they are -40 and 160, so the ray leaves at 160.
        tEnd = std::fmin(tEnd, std::fmax(t1, t2));
    }
    bool found = false;
    // The walk runs in local space and the triangle tests in world space. The two differ by a
    // translation alone, so distances along the ray agree.
    walkGrid(local, dir, tStart, tEnd, cw, cd, cells, cells, [&](int32_t i, int32_t j, float, float) {
        auto corner = [&](int32_t ci, int32_t cj) {
            return origin_ + Vector3{static_cast<float>(ci) * cw, d->sampleHeight(ci, cj), static_cast<float>(cj) * cd};
        };
        Vector3 p00 = corner(i, j), p10 = corner(i + 1, j), p01 = corner(i, j + 1), p11 = corner(i + 1, j + 1);
        raytest::Hit h;
        if (raytest::triangle(origin, dir, maxDistance, p00, p11, p10, h)) {
            hit = h;
            found = true;
        }
        // Limiting the second test to the first hit's distance keeps the nearer of the cell's two
        // triangles.
        if (raytest::triangle(origin, dir, found ? hit.distance : maxDistance, p00, p01, p11, h)) {
            hit = h;
            found = true;
        }
        return !found;  // cells come nearest first: the first hit is the answer
    });
    return found;
}

bool TerrainCollider::raycastShape(Vector3 origin, Vector3 dir, float maxDistance, raytest::Hit& hit) const {
    bool ground = raycastGround(origin, dir, maxDistance, hit);
    raytest::Hit tree;
    // Trees go into their own hit so that a miss cannot disturb the ground's result. On a tie the
    // ground wins.
    if (trees_.raycast(origin, dir, ground ? hit.distance : maxDistance, tree) && (!ground || tree.distance < hit.distance)) {
        hit = tree;
        return true;
    }
    return ground;
}

bool TerrainCollider::overlapsShape(const ConvexShape& shape) const {
    float y;
    // A shape wholly below the surface touches no triangle, so this test has to find it.
    if (surfaceAt(shape.center(), y) && shape.center().y <= y) return true;  // the ground is solid below
    bool any = false;
    // The assignment is also the return value, which stops the triangle search at the first
    // overlap.
    forEachTriangle(shape.bounds(), [&](const ConvexShape& tri) { return any = narrowphase::overlap(shape, tri); });
    if (any) return true;
    trees_.forEachIn(shape.bounds(), [&](const TreeGrid::Trunk& k) {
        any = any || narrowphase::overlap(shape, ConvexShape::capsule(k.bottom, k.top, k.radius));
    });
    return any;
}

// Adds to out without clearing it. Surfaces not yet touched are reported too, as long as their
// separation is below margin.
void TerrainCollider::contactsWith(const ConvexShape& shape, float margin, std::vector<narrowphase::Contact>& out) const {
    float y;
    Vector3 c = shape.center();
    if (surfaceAt(c, y) && c.y <= y) {
        // Under the ground: one contact straight up, deep enough to bring the shape's lowest
        // point back to the surface.
        float lowest = shape.support(Vector3::down()).y - shape.radius;
        narrowphase::Contact k;
        k.normal = Vector3::up();
        // Negative when the shape has sunk in: a sphere of radius 1 centred at 9.5 under ground at
        // 10 has its lowest point at 8.5, giving -1.5.
        k.separation = lowest - y;
        k.point = {c.x, y, c.z};
        out.push_back(k);
        return;
    }
    Aabb region = shape.bounds().expanded(margin);
    forEachTriangle(region, [&](const ConvexShape& tri) {
        narrowphase::Contact k = narrowphase::contact(shape, tri);
        // Left unnormalised, since only the sign of the dot product is used.
        Vector3 face = Vector3::cross(tri.vertices[1] - tri.vertices[0], tri.vertices[2] - tri.vertices[0]);
        // Contacts from under the surface belong to the solid below, handled above.
        if (k.separation < margin && Vector3::dot(k.normal, face) >= 0.0f) out.push_back(k);
    });
    trees_.forEachIn(region, [&](const TreeGrid::Trunk& t) {
        narrowphase::Contact k = narrowphase::contact(shape, ConvexShape::capsule(t.bottom, t.top, t.radius));
        if (k.separation < margin) out.push_back(k);
    });
}

bool TerrainCollider::sweepShape(const ConvexShape& shape, Vector3 motion, narrowphase::SweepHit& hit) const {
    bool found = false;
    // Keeps the earliest hit in hit, which stays unwritten if nothing is struck. Ground triangles
    // pass their upward face for the side test; trunks are closed shapes and pass null.
    auto consider = [&](const ConvexShape& other, const Vector3* face) {
        narrowphase::SweepHit h;
        if (!narrowphase::sweep(shape, motion, other, h)) return;
        if (face && Vector3::dot(h.normal, *face) < 0.0f) return;  // from below: let it rise out
        if (!found || h.fraction < hit.fraction) {
            hit = h;
            found = true;
        }
    };
    // Covers the whole path, so thin obstacles between start and end are not skipped.
    Aabb region = shape.bounds().swept(motion);
    forEachTriangle(region, [&](const ConvexShape& tri) {
        Vector3 face = Vector3::cross(tri.vertices[1] - tri.vertices[0], tri.vertices[2] - tri.vertices[0]);
        consider(tri, &face);
    });
    trees_.forEachIn(region, [&](const TreeGrid::Trunk& t) { consider(ConvexShape::capsule(t.bottom, t.top, t.radius), nullptr); });
    return found;
}

void TerrainCollider::appendTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
    // The arrays below come from the stored snapshot, so it is refreshed before being read.
    refresh();
    const TerrainData* d = data();
    if (!d) return;
    const int32_t res = d->resolution();
    const float cw = d->cellWidth(), cd = d->cellDepth();
    // The caller's arrays may already hold other geometry, so new indices start after it.
    const int base = static_cast<int>(vertices.size());
    for (int32_t j = 0; j < res; ++j)
        for (int32_t i = 0; i < res; ++i)
            vertices.push_back(origin_ + Vector3{static_cast<float>(i) * cw, d->sampleHeight(i, j), static_cast<float>(j) * cd});
    for (int32_t j = 0; j + 1 < res; ++j)
        for (int32_t i = 0; i + 1 < res; ++i) {
            // Vertices lie row by row along x. With base 0 and res 4, cell (1, 2) has v00 = 9, v10
            // = 10, v01 = 13 and v11 = 14. The diagonal v00 to v11 matches the one used by the
            // queries.
            int v00 = base + j * res + i, v10 = v00 + 1, v01 = v00 + res, v11 = v01 + 1;
            triangles.insert(triangles.end(), {v00, v11, v10, v00, v01, v11});
        }
    // Trunks as square posts, enough to keep paths around them.
    for (const auto& k : trees_.trunks()) {
        // The post is lengthened by the radius at both ends to take in the capsule's caps.
        Vector3 lo = k.bottom - Vector3::up() * k.radius, hi = k.top + Vector3::up() * k.radius;
        int b = static_cast<int>(vertices.size());
        float r = k.radius;
        for (int c = 0; c < 8; ++c)
            vertices.push_back(Vector3{(c & 1) ? lo.x + r : lo.x - r, (c & 2) ? hi.y : lo.y, (c & 4) ? lo.z + r : lo.z - r});
        // Same corner numbering as boxes: bit 0 x, bit 1 y, bit 2 z; outward windings.
        static const int kTris[12][3] = {{0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}, {0, 1, 5}, {0, 5, 4},
                                         {2, 6, 7}, {2, 7, 3}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
        for (const auto& t : kTris) triangles.insert(triangles.end(), {b + t[0], b + t[1], b + t[2]});
    }
}

REGISTER_CLASS_AS(TerrainCollider, Collider, "TerrainCollider") {}

}  // namespace engine
