/*
 * Implements the longer vector, quaternion and colour operations, the scalar helpers in mathf, and
 * number formatting. The functions keep no state: smoothDamp's velocity lives with its caller.
 * Many build on each other, so a change to clamp, normalized or angleAxis reaches interpolation,
 * Euler angles and look rotations alike. Much of the branching guards a division or an acos
 * against degenerate input such as zero lengths, parallel directions or rounding just past 1.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {

// A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so callers may
// get a result that is not of unit length.
Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : Vector3::zero();
}

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

// Never overshoots: from (0, 0, 0) towards (10, 0, 0) by 3 gives (3, 0, 0), and by 12 gives the
// target exactly. The test for zero distance protects the division when maxDelta is negative.
Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vector3 Vector3::slerp(Vector3 a, Vector3 b, float t) {
    t = mathf::clamp01(t);
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector this short has no usable direction to turn from or to.
    if (la < 1e-6f || lb < 1e-6f) return lerpUnclamped(a, b, t);
    const Vector3 da = a / la, db = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    const float d = mathf::clamp(dot(da, db), -1.0f, 1.0f);
    const float theta = std::acos(d);
    Vector3 dir;
    // Nearly parallel directions make sin(theta) almost zero, so the general formula below would
    // divide by it.
    if (theta < 1e-4f) {
        dir = lerpUnclamped(da, db, t).normalized();
    } else if (kPi - theta < 1e-4f) {
        // Opposite directions: any axis at right angles to a will do.
        Vector3 axis = cross(da, std::fabs(da.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
        dir = Quaternion::angleAxis(theta * t * kRad2Deg, axis) * da;
    } else {
        // At 90 degrees and t = 0.5 both weights are sin(45°) / 1, about 0.707, which gives a unit
        // direction halfway between.
        const float s = std::sin(theta);
        dir = da * (std::sin((1 - t) * theta) / s) + db * (std::sin(t * theta) / s);
    }
    return dir * (la + (lb - la) * t);
}

// The angle is unsigned, from 0 to 180, and is 0 when either vector is practically zero.
float Vector3::angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(mathf::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// The right-hand rotation applies first: (a * b) * v equals a * (b * v).
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix. The shortcut holds only for a unit quaternion; other lengths
// distort the result.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(dot(*this, *this));
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// A zero axis leaves x, y and z at 0, which turns no vector.
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(Vector3 d) {
    // z first, then x, then y: q = qy * qx * qz
    return angleAxis(d.y, Vector3::up()) * angleAxis(d.x, Vector3::right()) * angleAxis(d.z, Vector3::forward());
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in
    // range.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries for q = qy * qx * qz.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = mathf::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sinX);
    // Past 0.9999, a pitch within about 0.8 degrees of straight up or down, y and z turn about the
    // same axis. The other branch then gives the whole turn to y and sets z to 0.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::cross(up, f);
    // `up` is parallel to the view direction, so the z axis stands in for it; if that is parallel
    // too, the x axis becomes the right vector.
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::cross(Vector3::forward(), f);
    if (r.sqrMagnitude() < 1e-10f) r = Vector3::right();
    r = r.normalized();
    Vector3 u = Vector3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The branches pick a quaternion component that is large enough to divide by, which keeps s
    // away from zero. With no rotation the trace is 3, s is 4 and w is 1.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way round.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    float d = dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Rotations less than about 3.6 degrees apart are blended linearly, since sin(theta) nears
    // zero there and the difference is negligible.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    float d = std::fmin(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float a = angle(from, to);
    if (a == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit is clamped by slerp to
    // no movement.
    return slerp(from, to, std::fmin(1.0f, maxDegrees / a));
}

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace mathf {
float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Works for a falling range too: from 10 to 0, the value 4 gives 0.6.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// floor makes negative input wrap upwards: repeat(-30, 360) is 330. The clamp absorbs rounding at
// the ends.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Rises to length and falls back: pingPong(5, 3) is 3 - |5 - 3| = 1.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The shortest signed turn, in (-180, 180]: from 350 to 10 is 20, and from 10 to 350 is -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target, so the move crosses 360 the short way. From 350
    // towards 10 by 15 the result is 365, not wrapped.
    return moveTowards(current, current + d, maxDelta);
}
// Adds or removes one turn at most: -400 becomes -40 before the clamp.
float clampAngle(float angle, float lo, float hi) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return clamp(angle, lo, hi);
}
// Moves like a critically damped spring; e approximates exp(-x) with a polynomial, which stays
// stable for large time steps.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target, or started on it; the value then stops there with
    // zero velocity.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}
// The tolerance scales with the larger value, so 1000 and 1000.0005 match, while comparing with 0
// is nearly exact.
bool approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1e-37f);
}

namespace {
// Ken Perlin's reference permutation.
constexpr std::array<uint8_t, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
// The mask also wraps negative numbers, so the index stays in the table and the noise repeats
// every 256 units.
int perm(int i) { return kPerm[static_cast<size_t>(i & 255)]; }
// Has zero slope at 0 and 1, so neighbouring cells join without a visible crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float grad(int hash, float x, float y) {
    switch (hash & 3) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        default: return -x - y;
    }
}
}  // namespace

// Blends the gradients of the four surrounding grid corners. At whole-number coordinates the
// offsets are 0, so the result there is 0.5.
float perlinNoise(float x, float y) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float xf = x - std::floor(x), yf = y - std::floor(y);
    float u = fade(xf), v = fade(yf);
    int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    float x1 = grad(aa, xf, yf) + u * (grad(ba, xf - 1, yf) - grad(aa, xf, yf));
    float x2 = grad(ab, xf, yf - 1) + u * (grad(bb, xf - 1, yf - 1) - grad(ab, xf, yf - 1));
    float n = x1 + v * (x2 - x1);  // in about [-1, 1]
    return clamp01((n + 1.0f) * 0.5f);
}
}  // namespace mathf

std::string formatNumber(float v) {
    // Also catches negative zero, which to_chars would write as "-0".
    if (v == 0.0f) return "0";
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

std::string formatNumber(double v) {
    if (v == 0.0) return "0";
    std::array<char, 64> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

std::string formatNumber(int v) { return std::to_string(v); }

std::string formatVector(Vector3 v) {
    return formatNumber(v.x) + " " + formatNumber(v.y) + " " + formatNumber(v.z);
}

}  // namespace engine
