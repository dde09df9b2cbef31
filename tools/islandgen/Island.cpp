/*
 * Works out the ground at a point from the layout's numbers alone, caching nothing. height() takes
 * coastDistance() to choose sea, beach or hills, flattens the result by clearingWeight() and lays
 * the lagoons on last; treeAllowed() builds on the same functions. The layout is held by
 * reference, so it must outlive the Island.
 */
#include "tools/islandgen/Island.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace islandgen {

namespace {

float smoothstep(float e0, float e1, float v) {
    float t = engine::mathf::clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float distanceToSegment(const Segment& s, float x, float z) {
    float dx = s.b[0] - s.a[0], dz = s.b[1] - s.a[1];
    float len2 = dx * dx + dz * dz;
    // Clamping t keeps the nearest point between the two ends; a segment of zero length is
    // measured from its first end.
    float t = len2 > 0 ? engine::mathf::clamp01(((x - s.a[0]) * dx + (z - s.a[1]) * dz) / len2) : 0.0f;
    float px = s.a[0] + t * dx - x, pz = s.a[1] + t * dz - z;
    return std::sqrt(px * px + pz * pz);
}

float distance(const Point& p, float x, float z) { return std::hypot(x - p[0], z - p[1]); }

}  // namespace

float Island::coastDistance(float x, float z) const {
    float r = std::sqrt(x * x + z * z);
    float theta = std::atan2(z, x);
    float radius = l_.coastRadius;
    for (const auto& w : l_.waves) radius += w[1] * std::sin(w[0] * theta + w[2]);
    // Measured along the ray from the origin, then cut by the northLimit line: with radius 100, no
    // waves and northLimit 90, the point (0, 85) gets min(15, 5) = 5.
    return std::min(radius - r, l_.northLimit - z);
}

float Island::clearingWeight(float x, float z) const {
    float w = 0;
    for (const Circle& c : l_.clearings) w = std::max(w, 1.0f - smoothstep(c.radius, c.radius + 8.0f, distance(c.center, x, z)));
    return w;
}

float Island::height(float x, float z) const {
    float c = coastDistance(x, z);
    float y;
    if (c <= 0) {
        y = std::max(l_.seaFloor, l_.seaLevel + c * 0.35f);
    } else if (c < l_.beachWidth) {
        // Climbs from seaLevel to 0 at beachWidth, where the inland ramp also starts from 0, so
        // the two meet without a step. A beachWidth of 0 never reaches this division.
        y = l_.seaLevel * (1.0f - c / l_.beachWidth);
    } else {
        float inland = smoothstep(l_.beachWidth, l_.beachWidth + 12.0f, c);
        float n = (engine::mathf::perlinNoise(x / l_.noiseFeature + 31.7f, z / l_.noiseFeature + 11.3f) - 0.5f) * 2.0f;
        float hills = 0;
        for (const Hill& h : l_.hills) {
            float d2 = (x - h.center[0]) * (x - h.center[0]) + (z - h.center[1]) * (z - h.center[1]);
            hills += h.height * std::exp(-d2 / (2.0f * h.spread * h.spread));
        }
        y = inland * (hills + l_.noiseAmplitude * n);
    }
    // Done before the lagoons, so a clearing that overlaps a crater cannot fill it in.
    y = engine::mathf::lerp(y, 0.0f, clearingWeight(x, z));
    for (const Lagoon& g : l_.lagoons) {
        float d = distance(g.center, x, z);
        if (d < g.radius) {
            float t = d / g.radius;
            // A parabolic bowl: bottom -4, rim 2 and t 0.5 give -2.5.
            y = g.bottom + (g.rim - g.bottom) * t * t;
        } else if (d < g.radius + g.slope) {
            float flank = g.rim * (1.0f - smoothstep(g.radius, g.radius + g.slope, d));
            y = std::max(y, flank);
        }
    }
    return y;
}

bool Island::treeAllowed(float x, float z) const {
    if (coastDistance(x, z) < 3.0f) return false;
    float y = height(x, z);
    if (y < -0.25f || y > l_.treeMaxHeight) return false;  // clear of the surf
    for (const Circle& c : l_.clearings)
        if (distance(c.center, x, z) < c.radius + 3.0f) return false;
    for (const Segment& p : l_.paths)
        if (distanceToSegment(p, x, z) < l_.pathWidth) return false;
    for (const Lagoon& g : l_.lagoons)
        if (distance(g.center, x, z) < g.radius + 3.0f) return false;
    return true;
}

bool Island::inView(float x, float z) const {
    for (const Circle& v : l_.views)
        if (distance(v.center, x, z) < v.radius) return true;
    return false;
}

}  // namespace islandgen
