/*
 * Checks the matrices against independent answers: the Transform's own point conversion, the
 * tangent of the view angle, and a matrix that has no inverse. Points go through multiplyPoint3x4
 * for placements and through multiplyPoint for projections, which need the divide by w.
 */
#include "engine/render/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

TEST(Matrix4x4, LocalToWorldAgreesWithTheTransformAndInverts) {
    Runtime rt;
    GameObject* parent = rt.scene().createObject("p");
    GameObject* child = rt.scene().createObject("c", parent->transform());
    parent->transform()->setLocalPosition({1, 2, 3});
    parent->transform()->setLocalEulerAngles({10, 70, -20});
    // The uneven scale above a turned child skews the child's space, so inverting rotation and
    // scale separately would not bring the points back.
    parent->transform()->setLocalScale({2, 2, 0.5f});
    child->transform()->setLocalPosition({-4, 0.5f, 6});
    child->transform()->setLocalEulerAngles({0, -35, 5});
    Matrix4x4 m = Matrix4x4::localToWorld(*child->transform());
    Matrix4x4 inv = Matrix4x4::worldToLocal(*child->transform());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 3}, Vector3{0.25f, 8, -1}}) {
        Vector3 w = m.multiplyPoint3x4(p), expected = child->transform()->transformPoint(p);
        EXPECT_NEAR(w.x, expected.x, 1e-4f);
        EXPECT_NEAR(w.y, expected.y, 1e-4f);
        EXPECT_NEAR(w.z, expected.z, 1e-4f);
        Vector3 back = inv.multiplyPoint3x4(w);
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToTheClipRange) {
    Matrix4x4 p = Matrix4x4::perspective(60, 2, 0.3f, 1000);
    // Clip depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(p.multiplyPoint({0, 0, 0.3f}).z, -1, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, 1000}).z, 1, 1e-4f);
    // The top edge of a 60 degree view at distance 1 is tan(30 deg) up.
    EXPECT_NEAR(p.multiplyPoint({0, std::tan(30 * kDeg2Rad), 1}).y, 1, 1e-5f);
    // The aspect of 2 makes the view twice as wide as high, so the right edge lies at twice the
    // height of the top edge.
    EXPECT_NEAR(p.multiplyPoint({2 * std::tan(30 * kDeg2Rad), 0, 1}).x, 1, 1e-5f);
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    Matrix4x4 flat = Matrix4x4::scale({1, 0, 1});
    EXPECT_EQ(flat.inverse().m[0][0], 0.0f);
    // An identity fallback would leave 1 in this corner, so the zero here tells the two apart.
    EXPECT_EQ(flat.inverse().m[3][3], 0.0f);
}
