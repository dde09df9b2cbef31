// 4x4 matrices for render data: object-to-world transforms, camera view and projection, and
// the piece transforms of combined meshes. Column vectors: p' = M * p.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // [row][column]

    static constexpr Matrix4x4 identity() { return {}; }
    static Matrix4x4 translate(Vector3 t);
    static Matrix4x4 rotate(Quaternion q);
    static Matrix4x4 scale(Vector3 s);
    static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed view space (z forward) to clip space: near maps to -1, far to +1.
    static Matrix4x4 perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

    // An object's transform including all its parents, and its inverse.
    static Matrix4x4 localToWorld(const Transform& t);
    static Matrix4x4 worldToLocal(const Transform& t) { return localToWorld(t).inverse(); }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    bool operator==(const Matrix4x4&) const = default;
    [[nodiscard]] Vector3 multiplyPoint(Vector3 p) const;  // with the perspective divide
    [[nodiscard]] Vector3 multiplyPoint3x4(Vector3 p) const;
    [[nodiscard]] Vector3 multiplyVector(Vector3 v) const;
    // The general inverse; a singular matrix gives all zeros.
    [[nodiscard]] Matrix4x4 inverse() const;
    [[nodiscard]] Matrix4x4 transpose() const;
};

}  // namespace engine
