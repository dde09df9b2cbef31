// Exact tests between pairs of convex shapes: distance and closest points (GJK over the
// cores), penetration when the cores themselves overlap (separating axes), and the time of
// impact of a shape moving in a straight line (conservative advancement). All in float and
// free of randomness, so equal inputs give equal answers.
#pragma once

#include "engine/physics/ConvexShape.h"

namespace engine::narrowphase {

struct Contact {
    // Gap between the two surfaces; negative when they overlap (the penetration depth).
    float separation = 0.0f;
    // Unit direction from b towards a: moving a along it separates the pair.
    Vector3 normal = Vector3::up();
    // A point on b's surface where they meet (approximate when overlapping deeply).
    Vector3 point;
};

struct Closest {
    float distance = 0.0f;  // between the cores; 0 when the cores overlap
    Vector3 onA, onB;
};

[[nodiscard]] Closest closestCores(const ConvexShape& a, const ConvexShape& b);
[[nodiscard]] Contact contact(const ConvexShape& a, const ConvexShape& b);
[[nodiscard]] bool overlap(const ConvexShape& a, const ConvexShape& b);

struct SweepHit {
    float fraction = 1.0f;  // of the motion travelled before touching
    Vector3 normal = Vector3::up();
    Vector3 point;
    bool startedInside = false;  // the pair already overlapped at the start
};

// a moves by `motion` while b stands still; true if they touch on the way (within
// `tolerance` of a surface gap of zero).
[[nodiscard]] bool sweep(const ConvexShape& a, Vector3 motion, const ConvexShape& b, SweepHit& hit,
                         float tolerance = 1e-4f);

}  // namespace engine::narrowphase
