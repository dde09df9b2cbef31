/*
 * Fits a shadow map to a camera view with ShadowView::fit and checks what keeps shadow edges
 * still: the map's scale does not change as the camera moves or turns, and a moving camera shifts
 * the map by whole texels. The last test turns the view's clip space back into world points and
 * checks that the light's matrices cover them, along with casters on the sunward side.
 */
#include "engine/render/ShadowView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {
// Tilted 20 degrees downwards, with a far plane at 500.
ViewSetup cameraAt(Vector3 eye, float yawDegrees) {
    CameraItem c;
    c.worldToCamera = Matrix4x4::trs(eye, Quaternion::euler(20, yawDegrees, 0), Vector3::one()).inverse();
    c.farClipPlane = 500;
    return RenderQueue::viewOf(c, 16.0f / 9.0f);
}

// The direction in which the light travels, downwards; a step towards the sun is therefore -kSun.
const Vector3 kSun = Vector3(0.4f, -0.8f, 0.3f).normalized();

// Where a world point falls on the map, in texels.
Vector2 texelOf(const ShadowView& s, Vector3 world, int mapSize) {
    Vector3 clip = (s.light.projection * s.light.view).multiplyPoint(world);
    // Clip coordinates from -1 to 1 become 0 to mapSize: on a map of 1024 texels, clip 0 lands at
    // 512.
    return {(clip.x * 0.5f + 0.5f) * mapSize, (clip.y * 0.5f + 0.5f) * mapSize};
}
}  // namespace

TEST(ShadowView, MovingTheCameraSlidesTheMapByWholeTexels) {
    ShadowSettings settings;
    const Vector3 post{12, 1, 30};  // a fixed point on the ground
    ShadowView first = ShadowView::fit(cameraAt({10, 4, 0}, 10), kSun, settings);
    Vector2 before = texelOf(first, post, settings.mapSize);
    // The steps run from a thousandth of a unit to several units, so both the smallest drift and
    // large moves are tried.
    for (Vector3 step : {Vector3{0.001f, 0, 0}, Vector3{0.013f, 0, 0.007f}, Vector3{0.37f, 0.1f, -0.2f}, Vector3{3.1f, 0, 2.9f}}) {
        ShadowView moved = ShadowView::fit(cameraAt(Vector3{10, 4, 0} + step, 10), kSun, settings);
        EXPECT_FLOAT_EQ(moved.texelWorld, first.texelWorld) << "the map keeps its size";
        Vector2 after = texelOf(moved, post, settings.mapSize);
        // The point moves by whole texels on the map (or not at all): its edges do not crawl.
        float dx = after.x - before.x, dy = after.y - before.y;
        // Compares the shift with its nearest whole number: 2.99 texels passes, 2.5 does not.
        EXPECT_NEAR(dx, std::round(dx), 0.02f) << step.x << "," << step.z;
        EXPECT_NEAR(dy, std::round(dy), 0.02f) << step.x << "," << step.z;
    }
}

TEST(ShadowView, TurningTheCameraKeepsTheMapSize) {
    ShadowSettings settings;
    float texel = ShadowView::fit(cameraAt({0, 3, 0}, 0), kSun, settings).texelWorld;
    // Uneven angles as well as a quarter turn: a box fitted tightly round the view would change
    // size with the yaw.
    for (float yaw : {15.0f, 90.0f, 181.0f, 277.0f})
        EXPECT_FLOAT_EQ(ShadowView::fit(cameraAt({0, 3, 0}, yaw), kSun, settings).texelWorld, texel) << yaw;
}

TEST(ShadowView, CoversTheNearViewAndCastersTowardsTheSun) {
    ShadowSettings settings;
    ViewSetup view = cameraAt({5, 2, 5}, 40);
    ShadowView s = ShadowView::fit(view, kSun, settings);
    Matrix4x4 light = s.light.projection * s.light.view;
    Matrix4x4 inv = (view.projection * view.view).inverse();
    // Points of the view up to the shadow distance.
    for (float x : {-1.0f, 0.0f, 1.0f})
        for (float y : {-1.0f, 0.0f, 1.0f}) {
            // Clip z of -1 is the near plane and 1 the far plane, so a and b span the view ray
            // through one point of the picture.
            Vector3 a = inv.multiplyPoint({x, y, -1}), b = inv.multiplyPoint({x, y, 1});
            Vector3 dir = (b - a).normalized();
            // d counts from the near plane, not from the eye, so the distance from the eye is a
            // little more than d.
            for (float d : {0.0f, 10.0f, settings.distance - 1}) {
                Vector3 clip = light.multiplyPoint(a + dir * d);
                EXPECT_LE(std::fabs(clip.x), 1.0f) << x << "," << y << " at " << d;
                EXPECT_LE(std::fabs(clip.y), 1.0f) << x << "," << y << " at " << d;
                EXPECT_GE(clip.z, -1.0f);
                EXPECT_LE(clip.z, 1.0f);
                // A caster up to 60 m towards the sun from it is in the map's depth range.
                Vector3 caster = light.multiplyPoint(a + dir * d - kSun * 60.0f);
                // The near end of the range is the one to check: going towards the sun lowers the
                // light's depth, and the far end was checked for the point itself.
                EXPECT_GE(caster.z, -1.0f) << "a caster between the sun and the view is drawn";
            }
        }
    EXPECT_EQ(s.light.eye, view.eye) << "level-of-detail picks follow the camera";
}
