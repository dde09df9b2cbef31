// Four-component shader vectors (material vector properties such as a wave speed). Scene and
// asset files write them as [x, y, z, w]; they travel through the reflection layer as a
// colour value, which has the same four floats.
#pragma once

#include "engine/core/Reflection.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vector4&) const = default;
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
};

template <>
struct ValueTraits<Vector4> {
    static TypeDesc type() { return {ValueKind::Color}; }
    static Value to(Vector4 v) { return Color{v.x, v.y, v.z, v.w}; }
    static Vector4 from(const Value& v) {
        Color c = v.asColor();
        return {c.r, c.g, c.b, c.a};
    }
};

}  // namespace engine
