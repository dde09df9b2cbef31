/*
 * Builds small scenes in a Runtime, collects them into a frame and checks what the renderer plans
 * to draw from it. FramePlan::build takes the collected frame and a camera, and the tests compare
 * its triangle and draw counts, its first light and its shadow choice with totals worked out by
 * hand. The other tests call static functions directly, for terrain sampling, sky colours and the
 * water test. A scene has to be complete before it is collected, and a switch on the plan has to
 * be set before build.
 */
#include "engine/render/FramePlan.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
std::shared_ptr<Material> material(Color c) {
    auto m = std::make_shared<Material>();
    m->setColor(c);
    return m;
}

struct Scene3d {
    Runtime rt;
    std::shared_ptr<Mesh> cube = Mesh::primitive("Cube");
    std::shared_ptr<Mesh> sphere = Mesh::primitive("Cube");  // another mesh, small enough to keep its one level

    void add(Vector3 at, std::shared_ptr<Material> m, std::shared_ptr<Mesh> mesh) {
        GameObject* go = rt.scene().createObject("thing");
        go->transform()->setPosition(at);
        go->addComponent<MeshFilter>()->mesh = std::move(mesh);
        go->addComponent<MeshRenderer>()->materials = {std::move(m)};
    }
    void light(Light::Type type, Vector3 at) {
        GameObject* go = rt.scene().createObject("light");
        go->transform()->setPosition(at);
        go->transform()->setRotation(Quaternion::euler(50, 30, 0));
        auto* l = go->addComponent<Light>();
        l->type = type;
    }
    static CameraItem camera() {
        CameraItem c;
        c.worldToCamera = Matrix4x4::identity();
        // The identity matrix leaves the eye at the origin, so the objects at z 8 to 14 lie well
        // inside this range.
        c.farClipPlane = 200;
        return c;
    }
};

// Three indices make a triangle. Only the first sub-mesh is counted, and at() throws if the mesh
// has none.
size_t triangles(const Mesh& m) { return m.subMeshes.at(0).size() / 3; }
}  // namespace

TEST(FramePlan, CountsTheTrianglesAndDrawsOfEveryPass) {
    struct Case {
        const char* name;
        bool sun, point, glass;
    };
    for (Case c : {Case{"no light", false, false, false}, Case{"a sun", true, false, false},
                   Case{"a lamp only", false, true, false}, Case{"a sun and glass", true, true, true}}) {
        Scene3d s;
        const size_t cubes = 30;
        auto white = material(Color::white());
        // The cubes share one mesh and one material, in five rows of six: x runs from -3 to 2, z
        // from 10 to 14. They are expected to cost a single draw per pass.
        for (size_t i = 0; i < cubes; ++i)
            s.add({static_cast<float>(i % 6) - 3, 0, 10.0f + static_cast<float>(i / 6)}, white, s.cube);
        // The material is the cubes' own but the mesh is a separate object, so it makes the second
        // of the view's two opaque batches.
        s.add({0, 2, 8}, white, s.sphere);
        // Half transparent: it adds its triangles and one draw to the view, but nothing to the
        // casters' pass.
        if (c.glass) s.add({1, 1, 9}, material({1, 1, 1, 0.5f}), s.sphere);
        if (c.sun) s.light(Light::Type::Directional, {0, 10, 0});
        if (c.point) s.light(Light::Type::Point, {0, 2, 5});
        FramePlan plan;
        plan.build(RenderWorld::collect(s.rt), Scene3d::camera(), 16.0f / 9.0f, nullptr);
        ASSERT_EQ(plan.shadowed(), c.sun) << c.name;
        const size_t opaque = cubes * triangles(*s.cube) + triangles(*s.sphere);
        const size_t seen = opaque + (c.glass ? triangles(*s.sphere) : 0);
        // The sky, the view's batches, and the casters' opaque ones when the sun shines.
        DrawStats expected{1 + seen + (c.sun ? opaque : 0), 1 + 2 + (c.glass ? 1u : 0u) + (c.sun ? 2u : 0u)};
        // With 12 triangles a cube, the sun and glass case has 31 * 12 + 12 = 384 in the view, 372
        // for the casters and 1 for the sky: 757 in 6 draws. A lamp alone adds no pass, which
        // leaves 373 in 3.
        DrawStats got = plan.stats();
        EXPECT_EQ(got.triangles, expected.triangles) << c.name;
        EXPECT_EQ(got.drawCalls, expected.drawCalls) << c.name;
        EXPECT_EQ(plan.lights().front().type == Light::Type::Directional, c.sun || !c.point)
            << c.name << ": a sun first, or the stand-in sun of a frame without lights";
    }
}

TEST(FramePlan, TerrainGridIsSampledDownToAtMost257ASide) {
    struct Case {
        int resolution;
        size_t side;
    };
    // The sizes fit a whole step plus the far edge. For 300, a step of 2 gives 0 to 298, which is
    // 150 samples, and 299 makes 151; for 1025, a step of 4 lands on the edge by itself.
    for (Case c : {Case{2, 2}, Case{33, 33}, Case{257, 257}, Case{300, 151}, Case{513, 257}, Case{1025, 257}}) {
        std::vector<int> s = FramePlan::terrainSamples(c.resolution);
        ASSERT_EQ(s.size(), c.side) << c.resolution;
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), c.resolution - 1) << "the far edge is always drawn";
    }
    // A single sample spans no cell, so there is nothing to draw.
    EXPECT_TRUE(FramePlan::terrainSamples(1).empty());
    // The map's coarse grid.
    for (Case c : {Case{161, 55}, Case{65, 65}, Case{513, 65}}) {
        std::vector<int> s = FramePlan::terrainSamples(c.resolution, 65);
        EXPECT_EQ(s.size(), c.side) << c.resolution;
        EXPECT_EQ(s.back(), c.resolution - 1);
    }
}

TEST(FramePlan, TheMapDrawsNoShadow) {
    Scene3d s;
    s.add({0, 0, 10}, material(Color::white()), s.cube);
    s.light(Light::Type::Directional, {0, 10, 0});
    FramePlan plan;
    // Set before build, with a sun in the scene that would otherwise cast: what is left is the sky
    // and one batch.
    plan.shadows = false;
    plan.build(RenderWorld::collect(s.rt), Scene3d::camera(), 1, nullptr);
    EXPECT_FALSE(plan.shadowed());
    EXPECT_EQ(plan.shadowLight(), -1);
    EXPECT_EQ(plan.stats().drawCalls, 2u);
}

TEST(FramePlan, SkiesDifferByTheirTintAndMeetTheFogAtTheHorizon) {
    struct Case {
        const char* name;
        Color tint;
        bool cloudier;  // than the blue sky
    };
    auto blue = std::make_shared<Material>();
    blue->shader = "Skybox";
    blue->setColor("_Tint", {0.5f, 0.71f, 0.94f});
    RenderFrame frame;
    frame.settings.skybox = blue;
    SkyLook clear = SkyLook::of(frame, nullptr);
    for (Case c : {Case{"overcast", {0.6f, 0.62f, 0.64f}, true}, Case{"storm", {0.31f, 0.34f, 0.38f}, true},
                   Case{"dusk", {0.85f, 0.51f, 0.36f}, false}}) {
        auto m = std::make_shared<Material>();
        m->shader = "Skybox";
        m->setColor("_Tint", c.tint);
        frame.settings.skybox = m;
        SkyLook look = SkyLook::of(frame, nullptr);
        EXPECT_FALSE(look.zenith == clear.zenith) << c.name;
        EXPECT_EQ(look.cloudCover > clear.cloudCover + 0.2f, c.cloudier) << c.name;
    }
    // The frame still carries the dusk sky from the loop's last round, so the fog has to override
    // a warm tint to pass.
    frame.settings.fog = true;
    frame.settings.fogColor = {0.62f, 0.72f, 0.78f, 1};
    LightItem sun;
    sun.type = Light::Type::Directional;
    // This is the way the light travels. Its y is about -0.98, so the way back to the sun has y of
    // about 0.98, above the 0.9 asked for.
    sun.direction = Vector3(0, -1, 0.2f).normalized();
    SkyLook fogged = SkyLook::of(frame, &sun);
    EXPECT_EQ(fogged.horizon, frame.settings.fogColor) << "a high sun leaves the fog's colour at the horizon";
    EXPECT_GT(fogged.toSun.y, 0.9f) << "the sun's disc is where its light comes from";
}

TEST(FramePlan, TheEyeBelowAWaterSurfaceIsUnderWater) {
    Runtime rt;
    auto water = std::make_shared<Material>();
    water->shader = "Water";
    GameObject* lake = rt.scene().createObject("lake");
    lake->transform()->setPosition({10, 8, 10});
    lake->transform()->setLocalScale({2, 1, 2});
    lake->addComponent<MeshFilter>()->mesh = Mesh::primitive("Plane");
    lake->addComponent<MeshRenderer>()->materials = {water};
    RenderFrame frame = RenderWorld::collect(rt);
    struct Case {
        Vector3 eye;
        bool below;
    };
    // The plane is 10 by 10, scaled twice: x and z from 0 to 20.
    for (Case c : {Case{{10, 5, 10}, true}, Case{{1, 7.9f, 19}, true}, Case{{10, 8.5f, 10}, false},
                   Case{{25, 5, 10}, false}}) {
        // Height alone does not decide it: the last eye is three below the surface but at x = 25,
        // beyond the lake's edge.
        UnderWater u = FramePlan::underWaterAt(frame, c.eye);
        EXPECT_EQ(u.below, c.below) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
        if (c.below) {
            EXPECT_NEAR(u.surface, 8, 1e-4f);
        }
    }
}
