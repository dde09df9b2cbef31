/*
 * Builds a small live scene and checks what RenderWorld::collect() turns it into: a RenderFrame of
 * draws, lights, cameras and settings. Objects that should show are mixed with ones that should be
 * left out, so the expected counts prove the filtering as well as the copied values.
 */
#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

TEST(RenderWorld, CollectsWhatIsShownAsPlainData) {
    Runtime rt;
    auto cube = Mesh::primitive("Cube");
    auto stone = std::make_shared<Material>();
    stone->name = "Stone";
    auto addDrawn = [&](const char* name, Vector3 at) {
        GameObject* go = rt.scene().createObject(name);
        go->transform()->setPosition(at);
        go->addComponent<MeshFilter>()->mesh = cube;
        go->addComponent<MeshRenderer>()->materials = {stone};
        return go;
    };
    addDrawn("shown", {1, 2, 3});
    addDrawn("disabled", {})->getComponent<MeshRenderer>()->setEnabled(false);
    addDrawn("hidden", {})->setActive(false);
    rt.scene().createObject("no mesh")->addComponent<MeshRenderer>();
    GameObject* soldier = rt.scene().createObject("soldier");
    auto* skin = soldier->addComponent<SkinnedMeshRenderer>();
    skin->mesh = Mesh::primitive("Capsule");
    GameObject* fire = rt.scene().createObject("fire");
    fire->addComponent<Light>()->intensity = 0.4f;
    fire->addComponent<Light>()->setEnabled(false);
    GameObject* cam = rt.scene().createObject("cam");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->depth = 1;
    // Created after the main camera but with the lower depth, so its place at index 0 comes from
    // depth, not creation order.
    rt.scene().createObject("map cam")->addComponent<Camera>()->depth = -1;
    RenderState::current().fog = true;

    RenderFrame f = RenderWorld::collect(rt);
    // Five candidates give two draws, "shown" and the soldier's skinned mesh. The disabled
    // renderer, the inactive object and the renderer without a MeshFilter drop out.
    ASSERT_EQ(f.draws.size(), 2u);
    EXPECT_EQ(f.draws[0].mesh, cube);
    EXPECT_EQ(f.draws[0].materials, std::vector<AssetRef<Material>>{stone});
    // Transforming the origin yields the matrix's translation alone.
    EXPECT_EQ(f.draws[0].objectToWorld.multiplyPoint3x4({}), (Vector3{1, 2, 3}));
    EXPECT_TRUE(f.draws[1].skinned);
    ASSERT_EQ(f.lights.size(), 1u);
    EXPECT_EQ(f.lights[0].intensity, 0.4f);
    ASSERT_EQ(f.cameras.size(), 2u);
    EXPECT_FALSE(f.cameras[0].isMain);  // drawn first: lower depth
    EXPECT_TRUE(f.cameras[1].isMain);
    EXPECT_TRUE(f.settings.fog);
}
