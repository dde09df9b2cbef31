/*
 * Collects shapes into flat arrays: three floats per vertex, three indices per triangle and one
 * surface mark per triangle, with solid columns in a separate list. Boxes pass through the convex
 * route, which adds their triangles as a mesh and then derives a column from their outline and
 * height range. Code that adds triangles must extend indices and surface marks together, since the
 * triangle count is taken from the marks.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Each byte is folded in before the multiply, so the digest depends on byte order. A size of 0
// leaves h unchanged and never touches the pointer.
void mix(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
}
// Convex hull of points on the x-z plane (monotone chain), counter-clockwise.
std::vector<Vector3> hull(std::vector<Vector3> p) {
    // Sorting by x, then z, lets the two passes below build one side of the outline each. Expects
    // at least one point; addConvex passes three or more.
    std::sort(p.begin(), p.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when o-a-b turns left in x-z, zero when the points are in line or coincide. Popping
    // at zero drops duplicates, so the eight corners of an upright box leave four.
    auto turn = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vector3> h(p.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Walks back from the second-last point. The lower bound keeps this pass from popping the side
    // already finished.
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The walk ends on its starting point, so the repeated last entry is dropped: a square gives k
    // = 5 and four corners.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}
}  // namespace

int NavGeometry::addVertex(Vector3 v) {
    // The first vertex sets the bounds outright; merging it with the initial zeros would wrongly
    // stretch them to the origin.
    if (vertices_.empty()) {
        min_ = max_ = v;
    } else {
        min_ = Vector3::min(min_, v);
        max_ = Vector3::max(max_, v);
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

// Corners are stored anew for each triangle, even where neighbours share them.
void NavGeometry::addTriangle(Vector3 a, Vector3 b, Vector3 c, NavSurface surface) {
    int ia = addVertex(a), ib = addVertex(b), ic = addVertex(c);
    indices_.insert(indices_.end(), {ia, ib, ic});
    surfaces_.push_back(surface);
}

void NavGeometry::addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, NavSurface surface) {
    addTriangle(a, b, c, surface);
    addTriangle(a, c, d, surface);
}

void NavGeometry::addBox(Vector3 center, Vector3 size, Quaternion rotation, NavSurface surface) {
    Vector3 h = size * 0.5f;
    std::vector<Vector3> corners;
    // Bits 0, 1 and 2 of i select the positive side on x, y and z, so corner 6 is (-x, +y, +z).
    // The triangle table below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + rotation * Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    static const std::vector<int> kTriangles = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                                                4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    addConvex(corners, kTriangles, surface);
}

void NavGeometry::addMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, NavSurface surface) {
    assert(triangles.size() % 3 == 0 && "a mesh needs three indices per triangle");
    // Taken before the vertices go in, to shift the caller's indices: with 4 vertices stored,
    // index 2 becomes 6.
    const int base = vertexCount();
    for (Vector3 v : vertices) addVertex(v);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
            assert(triangles[t + k] >= 0 && static_cast<size_t>(triangles[t + k]) < vertices.size() &&
                   "a triangle index is out of range");
            indices_.push_back(base + triangles[t + k]);
        }
        surfaces_.push_back(surface);
    }
}

void NavGeometry::addConvex(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                            NavSurface surface) {
    if (vertices.size() < 3) return;
    addMesh(vertices, triangles, surface);
    float bottom = vertices[0].y, top = vertices[0].y;
    for (Vector3 c : vertices) {
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    std::vector<Vector3> outline = hull(vertices);
    // Points that fall on one line seen from above, as in an upright flat panel, enclose no area,
    // so only their triangles are kept.
    if (outline.size() >= 3) addVolume(outline, bottom, top, surface);
}

// Touches neither the vertices nor the bounds, and does not make empty() false.
void NavGeometry::addVolume(const std::vector<Vector3>& footprint, float bottom, float top, NavSurface surface) {
    assert(footprint.size() >= 3 && bottom <= top && "a volume needs a footprint of 3 corners or more and bottom <= top");
    NavVolume v;
    for (Vector3 c : footprint) v.footprint.insert(v.footprint.end(), {c.x, c.y, c.z});
    v.bottom = bottom;
    v.top = top;
    v.surface = surface;
    volumes_.push_back(std::move(v));
}

void NavGeometry::addHeightGrid(Vector3 origin, float spacing, int columns, int rows, const std::vector<float>& heights,
                                NavSurface surface) {
    assert(columns >= 2 && rows >= 2 && heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows) &&
           "a height grid needs columns * rows samples, at least 2 x 2");
    // Samples are stored row by row, so a neighbour in x is 1 index away and a neighbour in z is
    // `columns` away.
    const int base = vertexCount();
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            addVertex({origin.x + static_cast<float>(x) * spacing,
                       origin.y + heights[static_cast<size_t>(z) * static_cast<size_t>(columns) + static_cast<size_t>(x)],
                       origin.z + static_cast<float>(z) * spacing});
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            // In a grid 3 columns wide with base 0, the cell at x = 1, z = 0 has corners 1, 2, 4
            // and 5 and becomes triangles 1-4-5 and 1-5-2.
            int i00 = base + z * columns + x, i10 = i00 + 1, i01 = i00 + columns, i11 = i01 + 1;
            indices_.insert(indices_.end(), {i00, i01, i11, i00, i11, i10});
            surfaces_.insert(surfaces_.end(), {surface, surface});
        }
    }
}

void NavGeometry::append(const NavGeometry& other) {
    if (other.empty()) return;
    const int base = vertexCount();
    // Bounds are copied when there are no vertices yet, for the same reason as in addVertex.
    if (vertices_.empty()) {
        min_ = other.min_;
        max_ = other.max_;
    } else {
        min_ = Vector3::min(min_, other.min_);
        max_ = Vector3::max(max_, other.max_);
    }
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    // The appended indices count from the other geometry's first vertex, so they move up by the
    // vertices already here.
    for (int i : other.indices_) indices_.push_back(base + i);
    surfaces_.insert(surfaces_.end(), other.surfaces_.begin(), other.surfaces_.end());
    volumes_.insert(volumes_.end(), other.volumes_.begin(), other.volumes_.end());
}

// Follows insertion order: the same triangles added in another sequence give a different digest.
uint64_t NavGeometry::hash() const {
    uint64_t h = kFnvOffset;
    mix(h, vertices_.data(), vertices_.size() * sizeof(float));
    mix(h, indices_.data(), indices_.size() * sizeof(int));
    mix(h, surfaces_.data(), surfaces_.size());
    for (const NavVolume& v : volumes_) {
        // Volumes are mixed field by field, because the struct itself holds a vector's pointers
        // and padding, which differ between equal volumes.
        mix(h, v.footprint.data(), v.footprint.size() * sizeof(float));
        const float range[2] = {v.bottom, v.top};
        mix(h, range, sizeof range);
        mix(h, &v.surface, 1);
    }
    return h;
}

}  // namespace engine
