// Vector, quaternion and colour types with the handful of operations the game uses.
// Left-handed, y up, z forward; Euler angles in degrees applied z, then x, then y.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// Angles in the public functions are degrees; these convert at the calls to sin, cos, acos and
// their like, which use radians.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// A plain pair of floats; it has no normalising or interpolation of its own.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison by component, with no tolerance; use mathf::approximately on the components
    // where rounding matters.
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
};

// Used for positions, directions, scales and Euler angles alike, so the meaning and unit of the
// three numbers depend on the caller.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not check for zero; normalized() and moveTowards() test the length before they divide.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    // Index 0 is x and 1 is y; any other index gives z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Cheaper than magnitude() because it takes no square root; compare it with a squared
    // distance, such as 25 for a range of 5.
    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] Vector3 normalized() const;

    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // At right angles to both inputs: cross(up, forward) is right, and swapping the arguments
    // flips the sign. Parallel inputs give zero, which lookRotation tests for.
    static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Multiplies component by component; this is neither the dot nor the cross product.
    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 lerp(Vector3 a, Vector3 b, float t);
    // Outside [0, 1] it carries on along the line: t = 1.5 ends half the distance beyond b.
    static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Spherical interpolation: the direction turns from a towards b while the length moves
    // linearly between theirs (t clamped to [0, 1]).
    static Vector3 slerp(Vector3 a, Vector3 b, float t);
    // Takes the smaller of each component separately, so the result can be a corner that is
    // neither a nor b, as when growing a bounding box.
    static Vector3 min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    // Angle in degrees between two directions.
    static float angle(Vector3 a, Vector3 b);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation, expected to have unit length. The default has w = 1, which is no rotation, rather
// than all zeros.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }

    static Quaternion euler(Vector3 degrees);
    static Quaternion euler(float x, float y, float z) { return euler({x, y, z}); }
    // Takes degrees, and the axis may have any length because it is normalised first.
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    // Turns by at most maxDegrees and lands exactly on `to` once within reach.
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // For unit quaternions, 1 or -1 means the same rotation; a negative value tells the
    // interpolations to flip one side.
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float angle(Quaternion a, Quaternion b);

    [[nodiscard]] Vector3 eulerAngles() const;  // each in [0, 360)
    // This is the conjugate, which equals the inverse only at unit length; normalise first if the
    // quaternion may have drifted.
    [[nodiscard]] Quaternion inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // Compares components, so q and -q differ here although they rotate alike; angle() treats them
    // as equal.
    bool operator==(const Quaternion&) const = default;
};

// Opaque black by default: alpha starts at 1, unlike clear(), where it is 0. Components are not
// limited to [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr bool operator==(const Color&) const = default;
    // Interpolates alpha along with the colour, with t clamped to [0, 1].
    static Color lerp(Color a, Color b, float t);
};

namespace mathf {
// A NaN passes through unchanged, since both comparisons fail.
float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
float lerp(float a, float b, float t);
// The reverse of lerp: where v lies between a and b, limited to [0, 1], and 0 when a equals b.
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
// Takes the shorter way round and returns `target` as given once it is closer than maxDelta.
float moveTowardsAngle(float current, float target, float maxDelta);
float deltaAngle(float current, float target);
// Needs a positive length, since it divides by it.
float repeat(float t, float length);
float pingPong(float t, float length);
// Wraps an angle into (-360, 360] and clamps it, as orbit cameras do with their pitch.
float clampAngle(float angle, float lo, float hi);
// Call once per step with the same `velocity` variable, which carries the motion from one call to
// the next; start it at 0 for a value at rest. smoothTime and dt share one time unit.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// 2D Perlin noise in [0, 1].
float perlinNoise(float x, float y);
bool approximately(float a, float b);
}  // namespace mathf

// Shortest decimal text that reads back as the same float ("4050", "0.7", "1200").
std::string formatNumber(float v);
// Keep the float and double overloads apart: 0.7f widened to double would print its extra digits
// instead of "0.7".
std::string formatNumber(double v);
std::string formatNumber(int v);
// Capitalised, unlike the C++ and JSON spellings, so the text does not read back as JSON.
inline const char* formatBool(bool b) { return b ? "True" : "False"; }
std::string formatVector(Vector3 v);

}  // namespace engine
