/*
 * Checks the orbit camera's angle clamp, its yaw and pitch from the input axes, its distance when
 * a wall blocks the view, and the fog it sets for a swimming player. The tests build a
 * LocomotionWorld, attach the component to the scene's camera, then move objects or push axes and
 * step frames before reading the result. Input axes and render state are shared by the whole
 * process, so a test that pushes an axis sets it back to zero, and the fog test writes its own
 * starting value first.
 */
#include "player/MouseOrbitImproved1.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderState.h"
#include "tests/player/LocomotionWorld.h"

using engine::Input;
using engine::Vector3;
using player_test::LocomotionWorld;

namespace {
// The world has already run its first frame, so the component is added late and gets its target
// and radius before any frame sees it. Starting distance at distanceMax puts the camera at the
// outer end of its range.
MouseOrbitImproved1* orbit(LocomotionWorld& w, float distanceMax) {
    auto* cam = w.obj("Camera")->addComponent<MouseOrbitImproved1>();
    cam->PlayerCamTarget = w.at("Player/CamTarget");
    cam->distanceMax = distanceMax;
    cam->distance = distanceMax;
    return cam;
}
}  // namespace

TEST(MouseOrbitImproved1, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    // The results fit a single step of 720: 750 comes down to 30 and -740 comes up to -20, but
    // 1500 only reaches 780 and is cut to 80, where a full wrap would have given 60.
    const Case cases[] = {{-30, -20}, {100, 80}, {45, 45}, {-740, -20}, {750, 30}, {1500, 80}, {-20, -20}, {80, 80}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MouseOrbitImproved1::ClampAngle(c.angle, -20, 80), c.expected) << c.angle;
}

TEST(MouseOrbitImproved1, TheOrbitSweepsFasterFartherOut) {
    float turned[2];
    const float radii[2] = {5, 15};
    for (int i = 0; i < 2; ++i) {
        // A new world for each radius gives both passes the same starting angles.
        LocomotionWorld w;
        // Far from the origin, the point a line of sight never blocked stands for.
        w.place("Player", {60, 0, -60});
        w.at("Camera")->setPosition({60, 3, -70});
        auto* cam = orbit(w, radii[i]);
        w.rt.frame();
        // The yaw is read after one frame with no input, so the difference below holds just the
        // one frame with the axis pushed.
        const float before = cam->x;
        Input::setAxis("h1", 1);
        w.rt.frame();
        Input::setAxis("h1", 0);
        turned[i] = cam->x - before;
        // The radius is a factor in the turn, so the comparison holds only if nothing pulled the
        // camera in.
        EXPECT_FLOAT_EQ(cam->distance, radii[i]);
    }
    EXPECT_FLOAT_EQ(turned[0], 12);  // 120 x 5 x 0.02 per frame
    EXPECT_FLOAT_EQ(turned[1], 3 * turned[0]);
}

TEST(MouseOrbitImproved1, PitchStopsAtTheLimitsAndTheCameraSitsOnTheOrbit) {
    LocomotionWorld w;
    auto* cam = orbit(w, 5);
    // Pushing the axis negative raises the pitch, so this drives it to the upper limit of 80 and
    // the positive push below drives it to -20.
    Input::setAxis("v1", -1);
    w.run(1);
    EXPECT_FLOAT_EQ(cam->y, 80);
    Input::setAxis("v1", 1);
    w.run(1);
    EXPECT_FLOAT_EQ(cam->y, -20);
    Input::setAxis("v1", 0);
    const Vector3 offset = w.at("Camera")->position() - w.at("Player/CamTarget")->position();
    EXPECT_NEAR(offset.magnitude(), cam->distance, 1e-3f);
    // Euler angles are read back in the range 0 to 360, so the pitch of -20 appears as 340.
    EXPECT_NEAR(w.at("Camera")->eulerAngles().x, 340, 1e-2f);
}

TEST(MouseOrbitImproved1, AWallPullsTheCameraInAndTheOldHitKeepsPulling) {
    LocomotionWorld w;
    w.place("Player", {60, 0, -60});
    w.at("Camera")->setPosition({60, 3, -70});
    auto* cam = orbit(w, 15);
    w.run(0.5);
    EXPECT_NEAR(cam->distance, 15, 1e-3f);
    w.obj("Wall")->setActive(true);
    // The height of 1.6 matches CamTarget, so the wall stands across the line of sight. Its near
    // face is at z -65.8, 5.8 from the target, yet the camera ends at the minimum of 5.
    w.place("Wall", {60, 1.6f, -66});  // between the camera (15 behind) and the player
    w.run(2);
    EXPECT_NEAR(cam->distance, 5, 0.05f);  // never closer than distanceMin
    w.obj("Wall")->setActive(false);
    w.run(2);
    EXPECT_LT(cam->distance, 15);  // the old hit point still pulls
    EXPECT_GE(cam->distance, 5);
}

TEST(MouseOrbitImproved1, FogFollowsTheSwimmersDepthAndStaysAfterTheWater) {
    LocomotionWorld w;
    auto* cam = orbit(w, 5);
    cam->underWater = {0, 0, 1, 1};
    cam->aboveWater = {1, 1, 1, 1};
    engine::RenderState& render = engine::RenderState::current();
    // A value that is neither the 5 used under water nor the 40 used above it, so any write by the
    // camera would show.
    render.fogStartDistance = 1;
    w.run(0.5);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 1);  // not swimming: untouched
    w.place("Player", {0, 5, 150});
    w.run(2);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 5);
    EXPECT_FLOAT_EQ(render.fogEndDistance, 15);
    EXPECT_NEAR(render.fogColor.r, 0, 0.01f);
    // Without gravity the player stays at the heights chosen below. Under Pool's surface of 2 the
    // limit is 1.2, a margin of 0.8; the same margin under Deep's 8 gives 7.2, so 7.5 counts as
    // above water and the earlier 5 as under.
    w.player->gravity = 0;
    w.place("Player", {0, 7.5f, 150});
    w.run(2);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 40);
    EXPECT_FLOAT_EQ(render.fogEndDistance, 180);
    EXPECT_NEAR(render.fogColor.r, 1, 0.01f);
    w.place("Player", {0, 0.1f, 100});
    w.run(0.5);
    EXPECT_FALSE(w.player->swimming);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 40);
    w.place("Player", {0, 1.5f, -150});  // water whose swimmers surface at 2: under below 1.2
    w.run(0.5);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 40);
    // Just below the 1.2 limit, where 1.5 was above it. Six frames are enough for the fog distance
    // to change, while the colour checks above allow 2 s.
    w.place("Player", {0, 1.1f, -150});
    w.run(0.1);
    EXPECT_FLOAT_EQ(render.fogStartDistance, 5);
}
