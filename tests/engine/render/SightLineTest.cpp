/*
 * Sets up a camera 10 units behind a survivor's head and puts things between them to see where
 * SightLine lets the view stand. A frame is run first, then viewPosition() is read, and
 * RenderWorld::collect must place the drawn camera at the same spot while the camera's transform
 * stays where it was. The distance kept is remembered between frames, as the easing test shows.
 * The last test checks the geometry alone, through SightLine::entry.
 */
#include "engine/render/SightLine.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
// A survivor whose head is the target at (0, 2, 0), and a camera 10 units behind it.
struct View {
    // Owns the objects that the raw pointers below refer to, so those are valid as long as the
    // View is.
    Runtime rt;
    GameObject* survivor;
    GameObject* camera;
    SightLine* sight;
    View() {
        survivor = rt.scene().createObject("Survivor");
        GameObject* head = rt.scene().createObject("Head", survivor->transform());
        head->transform()->setPosition({0, 2, 0});
        camera = rt.scene().createObject("Camera");
        camera->tag = "MainCamera";
        camera->transform()->setPosition({0, 2, -10});
        camera->addComponent<Camera>();
        sight = camera->addComponent<SightLine>();
        // The target is the head, a child of the survivor, so gear hung on the survivor is not the
        // target's own child and is still passed over.
        sight->target = head->transform();
    }
    // Primitives are one unit across, so the scale is the size: a sphere scaled by 2 has radius 1.
    GameObject* mesh(const char* name, const char* shape, Vector3 at, Vector3 scale, Transform* parent = nullptr) {
        GameObject* go = rt.scene().createObject(name, parent);
        go->transform()->setPosition(at);
        go->transform()->setLocalScale(scale);
        go->addComponent<MeshFilter>()->mesh = Mesh::primitive(shape);
        go->addComponent<MeshRenderer>()->materials = {std::make_shared<Material>()};
        return go;
    }
};
}  // namespace

TEST(SightLine, TheViewStandsBeforeTheFirstBlockerAndTheCameraStaysPut) {
    struct Case {
        const char* name;
        std::function<void(View&)> build;
        float z;  // where the view stands
    };
    // The view stands 0.35 from the blocker's side that faces the head. The crown's is at -5 + 1 =
    // -4, giving -3.65; the colliding wall's at -5.5, giving -5.15; the trunk's at -0.8, giving
    // -0.45. For the wall at the back -0.4 would give -0.05, but the view keeps at least 0.3 from
    // the head. The sea and the rock contain the head, and neither moves the view.
    const Case cases[] = {
        {"a clear line", [](View&) {}, -10},
        // A crown of radius 1 whose near side is 4 from the head: the view stands the margin before it.
        {"a crown", [](View& v) { v.mesh("Crown", "Sphere", {0, 2, -5}, {2, 2, 2}); }, -3.65f},
        {"a wall that only collides",
         [](View& v) { v.rt.scene().createObject("Wall")->addComponent<BoxCollider>()->transform()->setPosition({0, 2, -6}); },
         -5.15f},
        {"the survivor's own gear", [](View& v) { v.mesh("Axe", "Cube", {0, 2, -3}, {1, 1, 1}, v.survivor->transform()); }, -10},
        {"the sea", [](View& v) { v.mesh("Sea", "Cube", {0, 2, -5}, {600, 0.2f, 600}); }, -10},
        {"a trunk behind the survivor", [](View& v) { v.mesh("Trunk", "Cube", {0, 2, -0.9f}, {1, 6, 0.2f}); }, -0.45f},
        {"a wall at the survivor's back", [](View& v) { v.mesh("Wall", "Cube", {0, 2, -0.5f}, {4, 6, 0.2f}); }, -0.3f},
        {"a rock the survivor stands in", [](View& v) { v.mesh("Rock", "Cube", {0, 2, 0}, {3, 3, 3}); }, -10},
    };
    for (const Case& c : cases) {
        // A new View for each case, so no distance is carried over from the one before.
        View v;
        c.build(v);
        v.rt.frame();
        v.camera->transform()->setPosition({0, 2, -10});
        const Vector3 at = v.sight->viewPosition();
        EXPECT_NEAR(at.z, c.z, 0.02f) << c.name;
        EXPECT_NEAR(at.y, 2, 0.001f) << c.name;
        EXPECT_EQ(v.camera->transform()->position(), (Vector3{0, 2, -10})) << c.name << ": the camera itself moved";
        // What is drawn is seen from there.
        RenderFrame frame = RenderWorld::collect(v.rt);
        ASSERT_EQ(frame.cameras.size(), 1u);
        // The inverse matrix takes the camera's own origin back to the world, which is the eye
        // that is drawn from.
        EXPECT_NEAR(frame.cameras[0].worldToCamera.inverse().multiplyPoint3x4(Vector3::zero()).z, c.z, 0.02f) << c.name;
    }
}

TEST(SightLine, TheViewEasesBackOutOnceTheLineClears) {
    View v;
    GameObject* crown = v.mesh("Crown", "Sphere", {0, 2, -5}, {2, 2, 2});
    v.rt.frame();
    const float in = v.sight->viewPosition().z;
    crown->setActive(false);
    v.rt.frame();
    const float next = v.sight->viewPosition().z;
    // Further out means a smaller z, so one frame later the view must lie between its pulled-in
    // place and -10.
    EXPECT_LT(next, in) << "it did not move out";
    EXPECT_GT(next, -10) << "it jumped straight back";
}

TEST(SightLine, ASegmentEntersTheEllipsoidFillingABox) {
    struct Case {
        Vector3 from, to;
        // The fraction of the way from from to to at which the segment enters.
        float entry;  // above 1: it does not enter
    };
    // Centre and half sizes: the ellipsoid reaches 1 along x and z and 2 along y. From x = -3 to 3
    // it is entered at -1, after 2 of 6 units, or 1/3; along y at -2, after 4 of 12, again 1/3.
    // The point (0.9, 1.9) is in the box, but 0.81 + 0.9025 is more than 1, so it is outside the
    // ellipsoid.
    const Bounds unit{{0, 0, 0}, {1, 2, 1}};
    const Case cases[] = {
        {{-3, 0, 0}, {3, 0, 0}, 1.0f / 3}, {{0, -6, 0}, {0, 6, 0}, 1.0f / 3}, {{-3, 0, 0}, {-2, 0, 0}, 2},
        {{0.9f, 1.9f, 0}, {3, 1.9f, 0}, 2},  // through the box's corner, outside the ellipsoid
        {{0, 0, 0}, {3, 0, 0}, 2},           // from inside
    };
    for (const Case& c : cases) {
        const float e = SightLine::entry(c.from, c.to, unit, Matrix4x4::identity());
        // The 2 in the table just marks a miss; whatever value above 1 comes back will do.
        if (c.entry > 1) EXPECT_GT(e, 1) << c.from.x << "," << c.from.y;
        else EXPECT_NEAR(e, c.entry, 1e-4f) << c.from.x << "," << c.from.y;
    }
}
