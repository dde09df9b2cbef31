/*
 * Builds and combines transforms that act on column vectors, so in a product the right-hand matrix
 * applies first. The builders start from the identity a default Matrix4x4 holds and write over the
 * cells they need. Object transforms are composed up the parent chain from trs(), and inverse()
 * undoes them for the way back to local space.
 */
#include "engine/render/Matrix4x4.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

Matrix4x4 Matrix4x4::translate(Vector3 t) {
    Matrix4x4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The formula holds for unit quaternions, hence the normalising first. A half turn about y, (0, 1,
// 0, 0), has yy = 1 and gives the diagonal -1, 1, -1.
Matrix4x4 Matrix4x4::rotate(Quaternion q) {
    q = q.normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0][0] = 1 - 2 * (yy + zz);
    r.m[0][1] = 2 * (xy - wz);
    r.m[0][2] = 2 * (xz + wy);
    r.m[1][0] = 2 * (xy + wz);
    r.m[1][1] = 1 - 2 * (xx + zz);
    r.m[1][2] = 2 * (yz - wx);
    r.m[2][0] = 2 * (xz - wy);
    r.m[2][1] = 2 * (yz + wx);
    r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = rotate(q);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right: scale
    // first, then rotate, then move, without two full products.
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The planes must differ and aspect must not be zero, as both end up in divisors. With near 1 and
// far 3 the z row is 2z - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w = 3, so +1.
Matrix4x4 Matrix4x4::perspective(float fov, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(fov * kDeg2Rad * 0.5f);
    Matrix4x4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.m[2][3] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // w takes the view-space z, so the later divide shrinks distant points; the identity's 1 in
    // the corner has to go.
    r.m[3][2] = 1;
    r.m[3][3] = 0;
    return r;
}

Matrix4x4 Matrix4x4::localToWorld(const Transform& t) {
    Matrix4x4 local = trs(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix goes on the left because the local transform applies first; the
    // recursion ends at the root.
    return t.parent() ? localToWorld(*t.parent()) * local : local;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    Vector3 r = multiplyPoint3x4(p);
    float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // With w = 0 there is no finite point, so the undivided result is returned.
    return w != 0 ? r / w : r;
}

Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double for headroom.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // Even the largest candidate is near zero, so no row can clear this column.
        if (std::fabs(a[pivot][col]) < 1e-12) {
            Matrix4x4 zero;
            for (auto& row : zero.m)
                for (float& v : row) v = 0;
            return zero;
        }
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[col][j], a[pivot][j]);
        // Taken before the loop, which turns a[col][col] itself into 1.
        double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            // Kept aside because the loop zeroes a[r][col] on its way across the row.
            double f = a[r][col];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    Matrix4x4 out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
    return out;
}

}  // namespace engine
