/*
 * Checks that a material keeps its properties apart by name and kind, and that a renderer copies a
 * shared material before it is changed. sharedMaterial() gives what is in the slot, while
 * material() puts a private copy there first if the renderer does not own one yet. Callers that
 * only read should therefore use sharedMaterial().
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

TEST(Material, PropertiesAreFoundByNameAndKind) {
    Material m;
    m.setFloat("_WaveScale", 0.07f);
    m.setVector("WaveSpeed", {19, 9, -16, -7});
    m.setColor("_Color", {1, 0.5f, 0, 1});
    m.setFloat("_WaveScale", 0.1f);  // overwrites, does not add
    EXPECT_EQ(m.floats.size(), 1u);
    EXPECT_EQ(m.getFloat("_WaveScale"), 0.1f);
    EXPECT_EQ(m.getVector("WaveSpeed"), (Vector4{19, 9, -16, -7}));
    EXPECT_EQ(m.color(), (Color{1, 0.5f, 0, 1}));
    for (const char* name : {"_WaveScale", "WaveSpeed", "_Color"}) EXPECT_TRUE(m.hasProperty(name)) << name;
    // Names are exact, and a property of one kind is not read as another.
    EXPECT_FALSE(m.hasProperty("_wavescale"));
    // The name exists, but as a vector, so the float lookup falls back to 0 instead of returning
    // its x of 19.
    EXPECT_EQ(m.getFloat("WaveSpeed"), 0.0f);
    EXPECT_EQ(m.getVector("_WaveOffset"), Vector4{});
    EXPECT_EQ(m.getColor("_WaveScale"), (Color{0, 0, 0, 0}));
}

TEST(Material, RendererCopyKeepsTheSharedAssetUnchanged) {
    Runtime rt;
    auto water = std::make_shared<Material>();
    water->name = "Water";
    water->setVector("_WaveOffset", {});
    auto* a = rt.scene().createObject("a")->addComponent<MeshRenderer>();
    auto* b = rt.scene().createObject("b")->addComponent<MeshRenderer>();
    a->materials = {water};
    b->materials = {water};

    AssetRef<Material> own = a->material();
    own->setVector("_WaveOffset", {0.5f, 0, 0, 0});
    EXPECT_EQ(a->material(), own);  // one copy, kept
    EXPECT_EQ(own->name, "Water (Instance)");
    // Ownership is kept per slot, and 0 is the first.
    EXPECT_TRUE(a->ownsMaterial(0));
    EXPECT_EQ(water->getVector("_WaveOffset"), Vector4{});
    EXPECT_EQ(b->sharedMaterial(), water);
    EXPECT_FALSE(b->ownsMaterial(0));

    // A material put in the slot is used as given; the next material() copies it.
    auto skin = std::make_shared<Material>();
    skin->name = "army2";
    a->setMaterial(skin);
    EXPECT_EQ(a->sharedMaterial(), skin);
    EXPECT_FALSE(a->ownsMaterial(0));
    // The copy owned earlier does not count for the new material, so skin must be copied before
    // anyone can write to it.
    EXPECT_NE(a->material(), skin);
}

TEST(Material, RendererWithoutMaterialsHasNone) {
    Runtime rt;
    auto* r = rt.scene().createObject("r")->addComponent<MeshRenderer>();
    // With no slot to copy from, material() gives null and makes no default, so callers must
    // check.
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->sharedMaterial(), nullptr);
}
