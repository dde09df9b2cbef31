/*
 * Measures the gap, penetration and time of impact between two convex shapes. closestCores()
 * searches the difference of the two cores for the point nearest the origin, growing a simplex by
 * support points and cutting it back to the part that matters. contact() subtracts the radii from
 * that distance, or turns to coreSeparation() when the cores themselves meet, where the distance
 * gives no direction. sweep() calls contact() repeatedly while moving a forward by steps the gap
 * allows. No state is kept between calls.
 */
#include "engine/physics/Narrowphase.h"

#include <cmath>
#include <limits>

namespace engine::narrowphase {
namespace {

// The points on both shapes travel with w, because the closest points on a and b are later rebuilt
// from them with the same weights.
struct SimplexVertex {
    Vector3 w, a, b;  // w = a - b, a point of the Minkowski difference
};

struct Simplex {
    SimplexVertex v[4];
    float bary[4] = {1, 0, 0, 0};
    int n = 0;

    void keep(std::initializer_list<int> idx, std::initializer_list<float> weights) {
        // Copying through tmp matters when the order changes: keep({0, 3, 1}) done in place would
        // overwrite vertex 1 with vertex 3 before reading it.
        SimplexVertex tmp[4];
        int k = 0;
        for (int i : idx) tmp[k++] = v[i];
        k = 0;
        for (float wgt : weights) bary[k++] = wgt;
        n = static_cast<int>(idx.size());
        for (int i = 0; i < n; ++i) v[i] = tmp[i];
    }
};

// Closest point to the origin on the triangle (a, b, c), as the subset of vertices that
// spans it and their weights (Voronoi regions, after Ericson).
Vector3 closestOnTriangle(Simplex& s, int ia, int ib, int ic) {
    Vector3 a = s.v[ia].w, b = s.v[ib].w, c = s.v[ic].w;
    Vector3 ab = b - a, ac = c - a, ap = -a;
    float d1 = Vector3::dot(ab, ap), d2 = Vector3::dot(ac, ap);
    // The origin lies behind both edges leaving a, so a alone is nearest; the tests for b and c
    // work likewise.
    if (d1 <= 0 && d2 <= 0) {
        s.keep({ia}, {1});
        return a;
    }
    Vector3 bp = -b;
    float d3 = Vector3::dot(ab, bp), d4 = Vector3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        s.keep({ib}, {1});
        return b;
    }
    // vc, vb and va are the unscaled barycentric weights of c, b and a; one at or below zero puts
    // the origin on or beyond the edge opposite that vertex. With d1 = 3 and d3 = -1 the nearest
    // point on ab is at t = 3 / 4.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        float t = d1 / (d1 - d3);
        s.keep({ia, ib}, {1 - t, t});
        return a + ab * t;
    }
    Vector3 cp = -c;
    float d5 = Vector3::dot(ab, cp), d6 = Vector3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        s.keep({ic}, {1});
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        float t = d2 / (d2 - d6);
        s.keep({ia, ic}, {1 - t, t});
        return a + ac * t;
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        float t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        s.keep({ib, ic}, {1 - t, t});
        return b + (c - b) * t;
    }
    float denom = va + vb + vc;
    if (std::fabs(denom) < 1e-30f) {  // degenerate triangle: fall back to its best edge
        s.keep({ia, ib}, {0.5f, 0.5f});
        return (a + b) * 0.5f;
    }
    float v = vb / denom, w = vc / denom;
    s.keep({ia, ib, ic}, {1 - v - w, v, w});
    return a + ab * v + ac * w;
}

Vector3 closestOnSegment(Simplex& s) {
    Vector3 a = s.v[0].w, b = s.v[1].w;
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // Projects the origin on the segment; two equal ends give t = 0 and leave just the first
    // vertex.
    float t = len2 > 0 ? -Vector3::dot(a, ab) / len2 : 0.0f;
    if (t <= 0) {
        s.keep({0}, {1});
        return a;
    }
    if (t >= 1) {
        s.keep({1}, {1});
        return b;
    }
    s.bary[0] = 1 - t;
    s.bary[1] = t;
    return a + ab * t;
}

// True when the origin and `opposite` lie on different sides of the plane (a, b, c), or the
// tetrahedron is too flat to tell.
bool originOutside(Vector3 a, Vector3 b, Vector3 c, Vector3 opposite) {
    Vector3 n = Vector3::cross(b - a, c - a);
    float sp = Vector3::dot(-a, n);
    float sd = Vector3::dot(opposite - a, n);
    // Counting a flat tetrahedron as outside sends its faces to the triangle test; otherwise it
    // could pass for one that encloses the origin.
    if (std::fabs(sd) <= 1e-12f * (1.0f + n.sqrMagnitude())) return true;
    return sp * sd < 0;
}

// Returns false when the origin lies inside the tetrahedron (the shapes overlap).
bool closestOnTetrahedron(Simplex& s, Vector3& out) {
    const int faces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    float best = std::numeric_limits<float>::max();
    Simplex bestSimplex;
    bool any = false;
    for (const auto& f : faces) {
        if (!originOutside(s.v[f[0]].w, s.v[f[1]].w, s.v[f[2]].w, s.v[f[3]].w)) continue;
        any = true;
        // closestOnTriangle() cuts the simplex down, so each face works on its own copy.
        Simplex t = s;
        Vector3 p = closestOnTriangle(t, f[0], f[1], f[2]);
        float d = p.sqrMagnitude();
        if (d < best) {
            best = d;
            bestSimplex = t;
            out = p;
        }
    }
    if (!any) return false;
    s = bestSimplex;
    return true;
}

SimplexVertex supportPair(const ConvexShape& a, const ConvexShape& b, Vector3 dir) {
    SimplexVertex v;
    v.a = a.support(dir);
    v.b = b.support(-dir);
    v.w = v.a - v.b;
    return v;
}

// Minimum translation of a out of b when their cores overlap: the separating axis of least
// overlap among the face normals and edge cross products of two polytopes.
Contact coreSeparation(const ConvexShape& a, const ConvexShape& b) {
    // At most 19 entries are used: 3 + 3 face normals, 9 edge products and the 4 added below.
    Vector3 axes[32];
    int n = 0;
    auto addFaces = [&](const ConvexShape& s) {
        if (s.kind == ConvexShape::Kind::Box)
            for (const Vector3& ax : s.axes) axes[n++] = ax;
        else if (s.kind == ConvexShape::Kind::Triangle)
            axes[n++] = Vector3::cross(s.vertices[1] - s.vertices[0], s.vertices[2] - s.vertices[0]);
    };
    auto edges = [](const ConvexShape& s, Vector3* out) {
        switch (s.kind) {
            case ConvexShape::Kind::Segment: out[0] = s.vertices[1] - s.vertices[0]; return 1;
            case ConvexShape::Kind::Triangle:
                out[0] = s.vertices[1] - s.vertices[0];
                out[1] = s.vertices[2] - s.vertices[1];
                out[2] = s.vertices[0] - s.vertices[2];
                return 3;
            case ConvexShape::Kind::Box:
                for (int i = 0; i < 3; ++i) out[i] = s.axes[static_cast<size_t>(i)];
                return 3;
            default: return 0;
        }
    };
    addFaces(a);
    addFaces(b);
    Vector3 ea[3], eb[3];
    int na = edges(a, ea), nb = edges(b, eb);
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) axes[n++] = Vector3::cross(ea[i], eb[j]);
    // Degenerate pairs (points and segments) have no faces: fall back to fixed directions.
    Vector3 between = a.center() - b.center();
    axes[n++] = between;
    axes[n++] = Vector3::up();
    axes[n++] = Vector3::right();
    axes[n++] = Vector3::forward();

    Contact best;
    best.separation = -std::numeric_limits<float>::max();
    float bestDepth = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        float len = axes[i].magnitude();
        // Parallel edges give a product near zero, which is no direction to test.
        if (len < 1e-6f) continue;
        Vector3 L = axes[i] / len;
        float minA = std::numeric_limits<float>::max(), maxA = -minA, minB = minA, maxB = -minA;
        for (int k = 0; k < a.count; ++k) {
            float p = Vector3::dot(a.vertices[static_cast<size_t>(k)], L);
            minA = std::fmin(minA, p);
            maxA = std::fmax(maxA, p);
        }
        for (int k = 0; k < b.count; ++k) {
            float p = Vector3::dot(b.vertices[static_cast<size_t>(k)], L);
            minB = std::fmin(minB, p);
            maxB = std::fmax(maxB, p);
        }
        // L is unit length, so overlaps are distances. If a spans 0 to 2 and b spans 1.5 to 5,
        // pushPos is 5 and pushNeg 0.5: a leaves by moving 0.5 along -L.
        float pushPos = maxB - minA;  // move a along +L
        float pushNeg = maxA - minB;  // move a along -L
        float depth = pushPos < pushNeg ? pushPos : pushNeg;
        // Strictly smaller wins, so the first of equal axes (a fixed order) is kept.
        if (depth < bestDepth) {
            bestDepth = depth;
            best.normal = pushPos < pushNeg ? L : -L;
        }
    }
    if (bestDepth == std::numeric_limits<float>::max()) bestDepth = 0;
    // The radii have to be cleared as well: core overlap 0.5 with radii 0.1 and 0.2 gives a
    // separation of -0.8.
    best.separation = -(std::fmax(bestDepth, 0.0f) + a.radius + b.radius);
    best.point = b.support(best.normal) + best.normal * b.radius;
    return best;
}

}  // namespace

Closest closestCores(const ConvexShape& a, const ConvexShape& b) {
    Simplex s;
    s.v[0] = supportPair(a, b, b.center() - a.center());
    s.n = 1;
    Vector3 p = s.v[0].w;
    float prev = std::numeric_limits<float>::max();
    bool overlapping = false;
    for (int iter = 0; iter < 40; ++iter) {
        switch (s.n) {
            case 1:
                p = s.v[0].w;
                s.bary[0] = 1;
                break;
            case 2: p = closestOnSegment(s); break;
            case 3: p = closestOnTriangle(s, 0, 1, 2); break;
            default:
                if (!closestOnTetrahedron(s, p)) overlapping = true;
                break;
        }
        if (overlapping) break;
        float d2 = p.sqrMagnitude();
        if (d2 < 1e-14f) {
            overlapping = true;
            break;
        }
        if (d2 >= prev) break;  // no more progress in float
        prev = d2;
        SimplexVertex w = supportPair(a, b, -p);
        // w is the furthest the difference reaches towards the origin along -p; when it gets
        // hardly past p, no nearer point is left to find.
        if (d2 - Vector3::dot(p, w.w) <= 1e-6f * d2) break;  // converged
        bool duplicate = false;
        for (int i = 0; i < s.n; ++i) duplicate = duplicate || s.v[i].w == w.w;
        if (duplicate) break;
        s.v[s.n++] = w;
    }
    Closest c;
    if (overlapping) {
        c.onA = c.onB = a.center();
        c.distance = 0;
        return c;
    }
    for (int i = 0; i < s.n; ++i) {
        c.onA += s.v[i].a * s.bary[i];
        c.onB += s.v[i].b * s.bary[i];
    }
    c.distance = (c.onA - c.onB).magnitude();
    return c;
}

Contact contact(const ConvexShape& a, const ConvexShape& b) {
    Closest c = closestCores(a, b);
    // Below this the direction between the closest points is too short to divide by.
    if (c.distance <= 1e-6f) return coreSeparation(a, b);
    Contact out;
    out.normal = (c.onA - c.onB) / c.distance;
    out.separation = c.distance - a.radius - b.radius;
    out.point = c.onB + out.normal * b.radius;
    return out;
}

bool overlap(const ConvexShape& a, const ConvexShape& b) {
    Closest c = closestCores(a, b);
    // Surfaces that just touch do not count. The second test catches cores that meet when both
    // radii are zero, as with two boxes, since 0 < 0 fails.
    return c.distance < a.radius + b.radius || c.distance <= 1e-6f;
}

bool sweep(const ConvexShape& a, Vector3 motion, const ConvexShape& b, SweepHit& hit, float tolerance) {
    ConvexShape moving = a;
    float t = 0.0f;
    for (int iter = 0; iter < 32; ++iter) {
        Contact c = contact(moving, b);
        if (c.separation <= tolerance) {
            hit.fraction = t;
            hit.normal = c.normal;
            hit.point = c.point;
            // A start that is merely within tolerance reports fraction 0 without this flag.
            hit.startedInside = iter == 0 && c.separation < 0;
            return true;
        }
        float approach = -Vector3::dot(motion, c.normal);
        // Moving away or along the surface: as the gap is convex in t, it will not close later.
        if (approach <= 1e-9f) return false;
        // The gap is convex in t, so stepping to the root of its tangent never overshoots.
        float step = c.separation / approach;
        // A gap of 2 closing at 8 per whole motion advances t by 0.25.
        t += step;
        if (t > 1.0f) return false;
        // Each try starts again from a, so rounding from earlier translations does not pile up.
        moving = a;
        moving.translate(motion * t);
    }
    // After 32 steps the remaining gap counts as a hit at the t reached, which errs on the side of
    // stopping early.
    hit.fraction = t;
    Contact c = contact(moving, b);
    hit.normal = c.normal;
    hit.point = c.point;
    hit.startedInside = false;
    return true;
}

}  // namespace engine::narrowphase
