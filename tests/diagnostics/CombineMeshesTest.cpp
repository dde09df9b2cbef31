/*
 * Checks that the meshes under an object are merged into one new child per material. Loading the
 * scene is enough to make the merge happen, so the tests go straight to the children that were
 * added after the sources. They compare vertex counts, bounds and materials with the primitives,
 * and look at what became of the source objects. Odd input is covered too: inactive children,
 * second material slots and a mesh without a renderer.
 */
#include "diagnostics/CombineMeshes.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/diagnostics/UtilityWorld.h"

using utility_test::UtilityWorld;

TEST(CombineMeshes, TwoCubesAndASphereMakeTwoGroups) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Smithy", "position": [10, 0, 0], "components": [{"class": "CombineMeshes"}], "children": [
        {"name": "CubeA", "position": [1, 0, 0], "components": [{"class": "MeshFilter", "mesh": "Cube"},
           {"class": "MeshRenderer", "materials": ["Stone"]}]},
        {"name": "CubeB", "position": [-1, 0, 0], "components": [{"class": "MeshFilter", "mesh": "Cube"},
           {"class": "MeshRenderer", "materials": ["Stone"]}, {"class": "BoxCollider"}]},
        {"name": "Ball", "position": [0, 2, 0], "components": [{"class": "MeshFilter", "mesh": "Sphere"},
           {"class": "MeshRenderer", "materials": ["Wood"]}]},
        {"name": "Hidden", "active": false, "components": [{"class": "MeshFilter", "mesh": "Cube"},
           {"class": "MeshRenderer", "materials": ["Wood"]}]}]}]})");
    engine::Transform* smithy = w.obj("Smithy")->transform();
    // Four source children plus one group for Stone and one for Wood. The groups come after the
    // sources, so they sit at indexes 4 and 5.
    ASSERT_EQ(smithy->childCount(), 6);
    engine::GameObject* stone = smithy->child(4)->gameObject();
    engine::GameObject* wood = smithy->child(5)->gameObject();
    EXPECT_EQ(stone->name, "Combined mesh");
    EXPECT_EQ(wood->name, "Combined mesh");
    EXPECT_EQ(stone->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(stone->getComponent<engine::MeshRenderer>()->sharedMaterial()->name, "Stone");
    EXPECT_EQ(wood->getComponent<engine::MeshRenderer>()->sharedMaterial()->name, "Wood");
    auto cube = engine::Mesh::primitive("Cube");
    auto ball = engine::Mesh::primitive("Sphere");
    const auto& stoneMesh = stone->getComponent<engine::MeshFilter>()->mesh;
    EXPECT_EQ(stoneMesh->vertices.size(), 2 * cube->vertices.size());
    // Hidden also uses Wood, so a count equal to the ball alone proves that its cube was not
    // merged.
    EXPECT_EQ(wood->getComponent<engine::MeshFilter>()->mesh->vertices.size(), ball->vertices.size());
    // The pieces land in the combiner's local space, whatever its own place in the world.
    EXPECT_FLOAT_EQ(stoneMesh->bounds().max().x, 1.5f);
    EXPECT_FLOAT_EQ(stoneMesh->bounds().min().x, -1.5f);
    // The source renderers go off, since otherwise each piece would be drawn twice, once by itself
    // and once in its group.
    for (const char* source : {"Smithy/CubeA", "Smithy/CubeB", "Smithy/Ball"})
        EXPECT_FALSE(w.get<engine::MeshRenderer>(source)->enabled()) << source;
    EXPECT_TRUE(w.get<engine::MeshRenderer>("Smithy/Hidden")->enabled());  // inactive: left out
    EXPECT_TRUE(w.get<engine::MeshFilter>("Smithy/CubeB"));                 // sources keep their parts
}

TEST(CombineMeshes, AMaterialOnlyInALaterSlotGetsAnEmptyGroup) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Pile", "components": [{"class": "CombineMeshes"}], "children": [
        {"name": "Block", "components": [{"class": "MeshFilter", "mesh": "Cube"},
           {"class": "MeshRenderer", "materials": ["Stone", "Wood"]}]},
        {"name": "Bare", "components": [{"class": "MeshFilter", "mesh": "Cube"}]}]}]})");
    engine::Transform* pile = w.obj("Pile")->transform();
    // Two sources plus a group for each of Block's two materials. The cube goes to the first
    // slot's group, Stone, and the Wood group is still created but holds no vertices.
    ASSERT_EQ(pile->childCount(), 4);
    EXPECT_EQ(pile->child(2)->gameObject()->getComponent<engine::MeshFilter>()->mesh->vertices.size(),
              engine::Mesh::primitive("Cube")->vertices.size());
    EXPECT_TRUE(pile->child(3)->gameObject()->getComponent<engine::MeshFilter>()->mesh->vertices.empty());
    bool reported = false;
    // Bare has no material to be grouped by, so it is left out of the merge and named in the log.
    for (const auto& l : engine::Log::lines()) reported |= l.find("Pile/Bare has a mesh but no renderer") != std::string::npos;
    EXPECT_TRUE(reported);
}
