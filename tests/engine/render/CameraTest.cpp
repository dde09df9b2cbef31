/*
 * Checks which camera counts as the main one and how a world point becomes a viewport point. The
 * tests build a Runtime, add cameras to its scene and then ask the static Camera::main(), which
 * takes no runtime. Enabled flags, active flags and tags are changed between calls, so the answer
 * has to follow the current state.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
Camera* camera(Runtime& rt, const char* name, const char* tag) {
    GameObject* go = rt.scene().createObject(name);
    go->tag = tag;
    return go->addComponent<Camera>();
}
}  // namespace

TEST(Camera, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
    Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* story = camera(rt, "AnimationCam", "Untagged");
    Camera* off = camera(rt, "Off", "MainCamera");
    Camera* hidden = camera(rt, "Hidden", "MainCamera");
    Camera* player = camera(rt, "PlayerCam", "MainCamera");
    Camera* spare = camera(rt, "Spare", "MainCamera");
    off->setEnabled(false);
    // This camera stays enabled on an inactive object, while "Off" is the reverse, so either
    // condition alone must rule a camera out.
    hidden->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), player);
    player->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), spare);
    spare->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
    off->setEnabled(true);
    EXPECT_EQ(Camera::main(), off);
    // The tag plays no part here: of five cameras only the two on inactive objects, hidden and
    // player, drop out.
    EXPECT_EQ(Camera::allCameras().size(), 3u);  // story, off, spare
    (void)story;
}

TEST(Camera, TheActiveSceneComesBeforeThePersistentOne) {
    Runtime rt;
    Camera* kept = camera(rt, "KeptCam", "MainCamera");
    GameObject::dontDestroyOnLoad(kept->gameObject());
    EXPECT_EQ(Camera::main(), kept);
    Camera* scene = camera(rt, "SceneCam", "MainCamera");
    EXPECT_EQ(Camera::main(), scene);
    GameObject::destroy(scene->gameObject());
    // Running a frame lets the destroy take effect before the lookup.
    rt.frame();
    EXPECT_EQ(Camera::main(), kept);
}

TEST(Camera, ViewportPointOfWhatTheCameraLooksAt) {
    Runtime rt;
    Camera* c = camera(rt, "cam", "MainCamera");
    c->transform()->setPosition({10, 2, 0});
    c->transform()->setEulerAngles({0, 90, 0});  // looking along +x
    Vector3 centre = c->worldToViewportPoint({20, 2, 0}, 16.0f / 9.0f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    // z is the distance ahead in world units, 20 - 10 = 10, not a 0 to 1 depth.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Up in the world is up on the screen; the camera's right (world -z) is right.
    EXPECT_GT(c->worldToViewportPoint({20, 5, 0}, 1).y, 0.5f);
    EXPECT_GT(c->worldToViewportPoint({20, 2, -3}, 1).x, 0.5f);
}
