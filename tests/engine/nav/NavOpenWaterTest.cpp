/*
 * Lays a ring of water round an island and checks where agents can go: one in the ring swims round
 * to the far side, one on the island can't get out to it. Sea builds the scene and runs a frame,
 * so both agents are ready when a test starts. The last test loads a scene from text and expects a
 * ring with its radii reversed to be refused.
 */
#include "engine/nav/NavOpenWater.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavAgent.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/nav/NavFixtures.h"

using namespace engine;

namespace {
// An island of ground 20 units across at the origin, and open water from 30 to 45 units out,
// 2 units lower.
struct Sea {
    // Declared before rt, so the feed exists before the runtime and is destroyed after it.
    navtest::GeometryFeed island{[] {
        NavGeometry g;
        g.addQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}, NavSurface::Ground);
        return g;
    }()};
    Runtime rt;
    NavAgent* shark = nullptr;
    NavAgent* wolf = nullptr;
    Sea() {
        auto scene = std::make_unique<Scene>("Bay");
        GameObject* water = scene->createObject("OpenWater");
        water->transform()->setPosition({0, -2, 0});
        auto* ring = water->addComponent<NavOpenWater>();
        ring->innerRadius = 30;
        ring->outerRadius = 45;
        GameObject* s = scene->createObject("shark");
        s->transform()->setPosition({0, -2, 38});
        shark = s->addComponent<NavAgent>();
        GameObject* w = scene->createObject("Wolf");
        wolf = w->addComponent<NavAgent>();
        rt.setScene(std::move(scene));
        rt.frame();
    }
};
}  // namespace

TEST(NavOpenWater, SharksSwimRoundTheRingAndLandAnimalsCannotReachIt) {
    Sea sea;
    ASSERT_TRUE(sea.shark->isOnNavMesh());
    EXPECT_NEAR(sea.shark->transform()->position().y, -2, 0.15f);
    ASSERT_TRUE(sea.shark->setDestination({0, -2, -38}));
    EXPECT_EQ(sea.shark->pathStatus(), NavPathStatus::Complete);
    NavPath path;
    sea.shark->currentPath(path);
    for (Vector3 c : path.corners) EXPECT_GE(std::hypot(c.x, c.z), 29.5f);  // round, not across the island
    // A straight swim of 76 units has both corners at radius 38 and would pass the corner check,
    // so the length decides. Hugging radius 30 takes two tangents of about 23.3 and an arc of
    // about 54.5, some 101 units.
    EXPECT_GT(sea.shark->remainingDistance(), 100);

    ASSERT_TRUE(sea.wolf->isOnNavMesh());
    sea.wolf->setDestination({0, -2, 38});
    EXPECT_NE(sea.wolf->pathStatus(), NavPathStatus::Complete);
    // The island's corners are 14.1 from the middle, so below 15 means the destination stayed
    // ashore.
    EXPECT_LT(std::hypot(sea.wolf->destination().x, sea.wolf->destination().z), 15);
}

TEST(NavOpenWater, ABadRingIsRefusedWithItsObject) {
    ContentLibrary lib{"/nonexistent-content"};
    std::string error;
    auto scene = lib.loadSceneText(
        "Bay", R"({"objects": [{"name": "OpenWater", "components": [
          {"class": "NavOpenWater", "innerRadius": 50, "outerRadius": 40}]}]})",
        "bay.json", error);
    EXPECT_FALSE(scene);
    EXPECT_NE(error.find("OpenWater"), std::string::npos) << error;
    EXPECT_NE(error.find("outerRadius"), std::string::npos) << error;
}
