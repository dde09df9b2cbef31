// Ray tests against single primitives. The direction is a unit vector; a hit reports the
// distance along it and the surface normal. A ray that starts inside a solid does not hit
// it (so a ray cast from inside the caster's own capsule sees the world, not the capsule).
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine::raytest {

struct Hit {
    float distance = 0.0f;
    Vector3 normal;
};

bool sphere(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, float radius, Hit& hit);
bool capsule(Vector3 origin, Vector3 dir, float maxDistance, Vector3 a, Vector3 b, float radius, Hit& hit);
bool box(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, const std::array<Vector3, 3>& axes,
         Vector3 halfExtents, Hit& hit);
// One-sided: only a ray travelling against the winding normal (b - a) x (c - a) hits.
bool triangle(Vector3 origin, Vector3 dir, float maxDistance, Vector3 a, Vector3 b, Vector3 c, Hit& hit);

}  // namespace engine::raytest
