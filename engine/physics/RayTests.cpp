/*
 * Finds where a ray first enters a sphere, capsule, oriented box or triangle by solving for the
 * distance along it. Every function writes hit only when it returns true, so a failed test leaves
 * the caller's earlier result intact. The capsule uses the sphere test for its end caps, while the
 * others stand alone. The direction must be unit length because the sphere's quadratic leaves out
 * its leading coefficient.
 */
#include "engine/physics/RayTests.h"

#include <cmath>
#include <utility>

namespace engine::raytest {

bool sphere(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, float radius, Hit& hit) {
    Vector3 m = origin - center;
    float c = Vector3::dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    float b = Vector3::dot(m, dir);
    if (b > 0.0f) return false;  // outside and pointing away
    // From (0, 0, -5) along +z at a unit sphere on the origin, c = 24 and b = -5, so disc = 1 and
    // t = 5 - 1 = 4.
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.normal = (origin + dir * t - center).normalized();
    return true;
}

bool capsule(Vector3 origin, Vector3 dir, float maxDistance, Vector3 a, Vector3 b, float radius, Hit& hit) {
    Vector3 ab = b - a;
    float len = ab.magnitude();
    if (len < 1e-7f) return sphere(origin, dir, maxDistance, a, radius, hit);
    Vector3 u = ab / len;
    Vector3 m = origin - a;
    float s0 = Vector3::dot(m, u);
    // Clamping to the segment covers both caps and the cylinder with a single distance check.
    Vector3 nearest = a + u * std::fmin(std::fmax(s0, 0.0f), len);
    if ((origin - nearest).sqrMagnitude() <= radius * radius) return false;  // starts inside

    bool found = false;
    Hit best;
    best.distance = maxDistance;
    // The cylinder between the end caps.
    Vector3 md = m - u * s0;
    // With the axial parts removed this is a ray against a circle; dd is shorter than a unit
    // vector unless the ray is perpendicular, so qa must stay in the quadratic.
    Vector3 dd = dir - u * Vector3::dot(dir, u);
    float qa = Vector3::dot(dd, dd);
    // A ray parallel to the axis can enter only through a cap.
    if (qa > 1e-12f) {
        float qb = Vector3::dot(md, dd);
        float qc = Vector3::dot(md, md) - radius * radius;
        float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float s = s0 + Vector3::dot(dir, u) * t;
            // Hits on the infinite cylinder beyond either end are left to the caps.
            if (t >= 0.0f && t <= best.distance && s >= 0.0f && s <= len) {
                best.distance = t;
                best.normal = (md + dd * t) / radius;
                found = true;
            }
        }
    }
    Hit cap;
    // Passing the best distance as the limit rejects a cap that lies behind the hit already found.
    if (sphere(origin, dir, best.distance, a, radius, cap) && (!found || cap.distance < best.distance)) {
        best = cap;
        found = true;
    }
    if (sphere(origin, dir, best.distance, b, radius, cap) && (!found || cap.distance < best.distance)) {
        best = cap;
        found = true;
    }
    if (found) hit = best;
    return found;
}

bool box(Vector3 origin, Vector3 dir, float maxDistance, Vector3 center, const std::array<Vector3, 3>& axes,
         Vector3 h, Hit& hit) {
    Vector3 rel = origin - center;
    float o[3], d[3];
    const float half[3] = {h.x, h.y, h.z};
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        o[i] = Vector3::dot(rel, axes[static_cast<size_t>(i)]);
        d[i] = Vector3::dot(dir, axes[static_cast<size_t>(i)]);
        inside = inside && std::fabs(o[i]) <= half[i];
    }
    if (inside) return false;
    float tEnter = 0.0f, tExit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it must already lie between
        // them; this also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-half[i] - o[i]) * inv;
        float t2 = (half[i] - o[i]) * inv;
        float sign = -1.0f;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The last face plane crossed is the one hit. With half sizes of 1, o = (-3, 0.5, 0) and d
        // = (1, 0, 0), x gives 2 to 4, so the hit is at 2 with normal -x.
        if (t1 > tEnter || enterAxis < 0) {
            if (t1 > tEnter) tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.normal = axes[static_cast<size_t>(enterAxis)] * enterSign;
    return true;
}

bool triangle(Vector3 origin, Vector3 dir, float maxDistance, Vector3 a, Vector3 b, Vector3 c, Hit& hit) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 n = Vector3::cross(e1, e2);
    float facing = Vector3::dot(dir, n);
    if (facing >= 0.0f) return false;
    Vector3 p = Vector3::cross(dir, e2);
    float det = Vector3::dot(e1, p);
    if (std::fabs(det) < 1e-20f) return false;
    float inv = 1.0f / det;
    Vector3 s = origin - a;
    // u and v are the weights of b and c at the hit point, which is inside while neither is
    // negative and their sum is at most 1.
    float u = Vector3::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    Vector3 q = Vector3::cross(s, e1);
    float v = Vector3::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    float t = Vector3::dot(e2, q) * inv;
    if (t < 0.0f || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = n.normalized();
    return true;
}

}  // namespace engine::raytest
