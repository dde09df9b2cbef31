/*
 * Checks that agents keep clear of one another and of other bodies while still getting where they
 * were sent. Herd builds an open field with one agent for each start position and, if asked, a
 * walker that is no agent. The tests then run frames and track the smallest distance between
 * bodies. With a radius of 0.5 each, two bodies touch at 1, so 0.95 allows a slight overlap.
 */
#include "engine/nav/NavCrowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/nav/NavFixtures.h"

using namespace engine;

namespace {
// There is no obstacle on this field, so direct paths are straight and a detour comes from
// avoidance, not from path finding.
NavGeometry openField() {
    NavGeometry g;
    g.addQuad({-15, 0, -15}, {-15, 0, 15}, {15, 0, 15}, {15, 0, -15}, NavSurface::Ground);
    return g;
}

// The feed stands before the runtime so that the ground is registered when the constructor sets
// the scene. The constructor also runs one frame, so the tests begin with a world already under
// way.
struct Herd {
    navtest::GeometryFeed feed{openField()};
    Runtime rt;
    std::vector<NavAgent*> agents;
    GameObject* walker = nullptr;  // a body that is no agent (the player)

    explicit Herd(const std::vector<Vector3>& starts, bool withWalker = false) {
        auto scene = std::make_unique<Scene>("Field");
        for (size_t i = 0; i < starts.size(); ++i) {
            GameObject* o = scene->createObject("Animal" + std::to_string(i));
            o->transform()->setPosition(starts[i]);
            auto* a = o->addComponent<NavAgent>();
            a->acceleration = 20;
            agents.push_back(a);
        }
        if (withWalker) {
            walker = scene->createObject("Walker");
            auto* m = walker->addComponent<CharacterMover>();
            m->setRadius(0.5f);
        }
        rt.setScene(std::move(scene));
        rt.frame();
    }
    Vector3 at(size_t i) const { return agents[i]->transform()->position(); }
    // Height is left out, since small differences in y would make bodies seem further apart than
    // they are on the ground.
    static float apart(Vector3 a, Vector3 b) { return Vector3::distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
    // Runs `seconds` of frames and returns the closest two agents (or an agent and the walker) came.
    float closest(float seconds) {
        // The starting value is larger than any distance on the field; it would be returned
        // unchanged if there were no pair to measure.
        float least = 1e9f;
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            rt.frame();
            for (size_t i = 0; i < agents.size(); ++i) {
                for (size_t j = i + 1; j < agents.size(); ++j) least = std::min(least, apart(at(i), at(j)));
                if (walker) least = std::min(least, apart(at(i), walker->transform()->position()));
            }
        }
        return least;
    }
};
}  // namespace

TEST(NavCrowd, HeadOnWalkersStepAsideAndBothArrive) {
    Herd h({{-8, 0, 0}, {8, 0, 0}});
    ASSERT_TRUE(h.agents[0]->setDestination({8, 0, 0.2f}));
    ASSERT_TRUE(h.agents[1]->setDestination({-8, 0, -0.2f}));
    // Twice the radius less the tolerance: 2 * 0.5 - 0.05 = 0.95.
    EXPECT_GE(h.closest(10), 2 * h.agents[0]->radius - 0.05f);
    EXPECT_NEAR(h.at(0).x, 8, 0.3f);
    EXPECT_NEAR(h.at(1).x, -8, 0.3f);
}

TEST(NavCrowd, AgentsSentToOnePointEndUpSideBySide) {
    Herd h({{-6, 0, -2}, {-6, 0, 2}, {-6, 0, 0}});
    for (NavAgent* a : h.agents) ASSERT_TRUE(a->setDestination({6, 0, 0}));
    h.closest(8);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) EXPECT_GE(Herd::apart(h.at(i), h.at(j)), 0.95f) << i << " " << j;
    // Only one agent can stand on the point itself, so the others are allowed to stop up to 2.5
    // units away, beside it.
    for (size_t i = 0; i < 3; ++i) EXPECT_LT(Herd::apart(h.at(i), {6, 0, 0}), 2.5f) << i;
}

TEST(NavCrowd, WalkersGoRoundTheStandingAndThePlayerNeverThrough) {
    Herd h({{-8, 0, 0}, {0, 0, 0}, {-8, 0, 4}}, true);
    // Disabling takes away the agent's own movement but not its presence: the others must still go
    // round it.
    h.agents[1]->setEnabled(false);  // stands where it is, as a biting predator does
    h.walker->transform()->setPosition({0, 0, 4});
    h.rt.frames(30);  // the crowd looks the standing bodies up again
    ASSERT_TRUE(h.agents[0]->setDestination({8, 0, 0}));
    ASSERT_TRUE(h.agents[2]->setDestination({8, 0, 4}));
    float least = 1e9f;
    for (int f = 0; f < 8 * 60; ++f) {
        h.rt.frame();
        // Tracks just the two pairs that meet, agent 0 with the disabled agent on the line z = 0
        // and agent 2 with the walker on z = 4.
        least = std::min({least, Herd::apart(h.at(0), h.at(1)), Herd::apart(h.at(2), h.walker->transform()->position())});
    }
    EXPECT_GE(least, 0.95f);
    EXPECT_NEAR(h.at(0).x, 8, 0.3f);
    EXPECT_NEAR(h.at(2).x, 8, 0.3f);
    // Exactly zero, since even a tiny push would show that avoidance moves a disabled agent.
    EXPECT_EQ(Herd::apart(h.at(1), {0, 0, 0}), 0);  // nobody pushes the one standing
}

TEST(NavCrowd, ALoneAgentWalksAsItWouldWithoutTheCrowd) {
    Herd h({{-8, 0, 0}, {8, 0, 12}});
    ASSERT_TRUE(h.agents[0]->setDestination({8, 0, 0}));
    h.rt.frames(60);
    // After 60 frames the agent is still on its straight line along z = 0, as the other one stands
    // 12 units to the side.
    EXPECT_NEAR(h.at(0).z, 0, 1e-5f);  // the other is far off its way
}
