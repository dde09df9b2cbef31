/*
 * Checks the hand-over between a scene's stored render values and the global render state. A
 * component is filled in on a dormant scene, the runtime makes that scene live, and the values
 * then show up in RenderState::current(). The next scene has no such component, and the state is
 * then expected to match a freshly built one.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

TEST(RenderSettings, SceneValuesApplyOnWakeAndDefaultsReturnWithTheNextScene) {
    Runtime rt;
    auto sky = std::make_shared<Material>();
    sky->name = "Sky_Dawn";
    auto scene = std::make_unique<Scene>("Island");
    GameObject* go = scene->createObject("Render", nullptr, true);
    auto* s = go->addComponent<RenderSettings>();
    s->fog = true;
    s->fogColor = {0.1f, 0.3f, 0.4f, 1};
    s->fogStartDistance = 40;
    s->fogEndDistance = 180;
    s->skybox = sky;
    s->ambientIntensity = 0.4f;
    s->reflectionIntensity = 0.2f;
    EXPECT_FALSE(RenderState::current().fog);  // nothing applied while dormant
    // Moving the unique_ptr hands over ownership without moving the Scene itself, so the pointer s
    // stays usable below.
    rt.setScene(std::move(scene));

    RenderState& r = RenderState::current();
    EXPECT_TRUE(r.fog);
    EXPECT_EQ(r.fogColor, (Color{0.1f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(r.fogStartDistance, 40.0f);
    EXPECT_EQ(r.fogEndDistance, 180.0f);
    EXPECT_EQ(r.skybox, sky);
    EXPECT_EQ(r.ambientIntensity, 0.4f);
    EXPECT_EQ(r.reflectionIntensity, 0.2f);

    // Run-time changes go to the render state and leave the scene's values alone.
    r.fog = false;
    r.ambientIntensity = 1.5f;
    EXPECT_TRUE(s->fog);

    rt.setScene(std::make_unique<Scene>("Home"));
    RenderState defaults;
    EXPECT_EQ(RenderState::current().fog, defaults.fog);
    EXPECT_EQ(RenderState::current().ambientIntensity, defaults.ambientIntensity);
    EXPECT_EQ(RenderState::current().skybox, nullptr);
}
