// Small worlds for the navigation tests: a 30 x 30 field with a wall across the middle, and
// a raised platform no ramp leads to.
#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/nav/Navigation.h"

namespace navtest {

using engine::NavGeometry;
using engine::NavSurface;
using engine::Quaternion;
using engine::Vector3;

// The wall spans x in [-1, 1] and z in [-8, 8]; going from x = -8 to x = 8 at z = 0 means
// walking round one of its ends.
inline NavGeometry fieldWithWall() {
    NavGeometry g;
    g.addQuad({-15, 0, -15}, {-15, 0, 15}, {15, 0, 15}, {15, 0, -15}, NavSurface::Ground);
    g.addBox({0, 1.5f, 0}, {2, 3, 16}, Quaternion::identity(), NavSurface::Obstacle);
    return g;
}

// fieldWithWall plus a 6 x 6 platform 3 units up at x, z in [20, 26]: walkable on top, but
// nothing climbs onto it.
inline NavGeometry fieldWithPlatform() {
    NavGeometry g = fieldWithWall();
    g.addBox({23, 1.5f, 23}, {6, 3, 6}, Quaternion::identity(), NavSurface::Ground);
    return g;
}

// Feeds fixed geometry to every scene load while alive.
class GeometryFeed {
public:
    explicit GeometryFeed(NavGeometry g)
        : id_(engine::Navigation::addGeometrySource(
              [g = std::move(g)](const engine::Scene&, NavGeometry& out) { out.append(g); })) {}
    ~GeometryFeed() { engine::Navigation::removeGeometrySource(id_); }
    GeometryFeed(const GeometryFeed&) = delete;
    GeometryFeed& operator=(const GeometryFeed&) = delete;

private:
    int id_;
};

}  // namespace navtest
