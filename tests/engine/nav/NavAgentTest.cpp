/*
 * Checks that an agent finds its way over a navigation mesh, follows it frame by frame and reports
 * its state truthfully on the way. A geometry feed supplies the field, setting a scene builds or
 * reuses the mesh, and setDestination then gives the agent a path that rt.frame() walks. World
 * packs these steps for most tests. The others set up their own runtime to watch mesh reuse,
 * requests made before the mesh exists, or scene files that must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/nav/NavFixtures.h"

using namespace engine;

namespace {
// The feed is declared before the runtime, so its geometry is registered before a scene is set and
// is removed only after the runtime is gone. The agent is placed before setScene, so it is already
// at its start when the mesh appears.
struct World {
    navtest::GeometryFeed feed;
    Runtime rt;
    NavAgent* agent = nullptr;

    explicit World(NavGeometry g = navtest::fieldWithPlatform(), Vector3 start = {-8, 0, 0})
        : feed(std::move(g)) {
        auto scene = std::make_unique<Scene>("Field");
        GameObject* wolf = scene->createObject("Wolf");
        wolf->transform()->setPosition(start);
        agent = wolf->addComponent<NavAgent>();
        rt.setScene(std::move(scene));
    }
    Vector3 position() const { return agent->transform()->position(); }
    // Runs frames until the agent stands still with its path walked, at most `seconds`.
    bool runUntilArrived(float seconds, const std::function<void()>& eachFrame = {}) {
        // Seconds are turned into frames at 60 a second, so 15 allows 900 frames. Both conditions
        // are needed: the speed is also zero before the walk begins, and the distance can be
        // within range while the agent is still moving. The 0.001 absorbs rounding.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            rt.frame();
            if (eachFrame) eachFrame();
            if (agent->velocity() == Vector3::zero() && agent->remainingDistance() <= agent->stoppingDistance + 1e-3f)
                return true;
        }
        return false;
    }
};
}  // namespace

TEST(NavAgent, WalksRoundTheObstacleAndReportsRemainingDistance) {
    World w;
    ASSERT_TRUE(w.agent->isOnNavMesh());
    EXPECT_EQ(w.agent->remainingDistance(), 0);  // no destination yet
    ASSERT_TRUE(w.agent->setDestination({8, 0, 0}));
    EXPECT_TRUE(w.agent->hasPath());
    EXPECT_FALSE(w.agent->pathPending());
    // The path bends about half a unit clear of the wall's corners, near (-1.5, 8.5) and (1.5,
    // 8.5) or their mirror images. Each slanted leg is sqrt(6.5² + 8.5²), about 10.7, and the
    // stretch past the wall's end is 3, so 10.7 + 3 + 10.7 = 24.4.
    EXPECT_NEAR(w.agent->remainingDistance(), 24.4f, 1.0f);

    float last = w.agent->remainingDistance();
    bool alwaysCloser = true, enteredWall = false;
    float topSpeed = 0;
    ASSERT_TRUE(w.runUntilArrived(15, [&] {
        float now = w.agent->remainingDistance();
        alwaysCloser = alwaysCloser && now <= last + 1e-3f;
        last = now;
        Vector3 p = w.position();
        // The wall reaches to 1 in x and 8 in z, so this box also demands 0.3 units of clearance
        // from the agent's centre.
        enteredWall = enteredWall || (std::abs(p.x) < 1.3f && std::abs(p.z) < 8.3f);
        topSpeed = std::max(topSpeed, w.agent->velocity().magnitude());
    }));
    EXPECT_TRUE(alwaysCloser);
    EXPECT_FALSE(enteredWall);
    EXPECT_NEAR(topSpeed, w.agent->speed, 0.05f);
    EXPECT_NEAR(w.position().x, 8, 0.01f);
    EXPECT_NEAR(w.position().z, 0, 0.01f);
    EXPECT_LT(w.agent->remainingDistance(), 0.1f);
    // Arriving does not drop the path; disabling or warping the agent does, as later tests show.
    EXPECT_TRUE(w.agent->hasPath());
    // It turned toward where it walked: the last leg runs along +x, down from the wall's end.
    EXPECT_GT(w.agent->transform()->forward().x, 0.5f);
}

TEST(NavAgent, StopsWithinStoppingDistanceAndBrakesOnlyWhenAsked) {
    struct Case {
        bool autoBraking;
        float stoppingDistance;
    };
    for (Case c : {Case{true, 0}, Case{true, 2}, Case{false, 0}, Case{false, 2}}) {
        // At z = -12 the way passes the wall's end at -8, so the path is a straight line along x.
        // The stopping place then follows directly: with a stopping distance of 2 the agent ends
        // at 10 - 2 = 8.
        World w(navtest::fieldWithWall(), {-10, 0, -12});
        w.agent->autoBraking = c.autoBraking;
        w.agent->stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(w.agent->setDestination({10, 0, -12}));
        float speedNearEnd = 0;
        ASSERT_TRUE(w.runUntilArrived(15, [&] {
            // Samples the top speed over the last 0.3 units before the stopping point, leaving out
            // frames in which the agent already stands.
            if (w.agent->remainingDistance() - c.stoppingDistance < 0.3f && w.agent->velocity().magnitude() > 0)
                speedNearEnd = std::max(speedNearEnd, w.agent->velocity().magnitude());
        }));
        EXPECT_NEAR(w.agent->remainingDistance(), c.stoppingDistance, 0.01f);
        EXPECT_NEAR(w.position().x, 10 - c.stoppingDistance, 0.01f);
        // Braking arrives slowly; without it the agent comes in at full speed.
        if (c.autoBraking)
            EXPECT_LT(speedNearEnd, 2.5f);
        else
            EXPECT_GT(speedNearEnd, 3.0f);
    }
}

TEST(NavAgent, OffMeshDestinationGoesToTheNearestReachablePoint) {
    World w;
    // The platform is walkable but no ramp leads up: the agent stops at the field's corner.
    ASSERT_TRUE(w.agent->setDestination({23, 3, 23}));
    EXPECT_EQ(w.agent->pathStatus(), NavPathStatus::Partial);
    // destination() returns the corrected target, not the one asked for. The field ends at 15 and
    // the mesh about an agent radius of 0.5 before that, hence 14.5.
    EXPECT_NEAR(w.agent->destination().x, 14.5f, 0.4f);
    ASSERT_TRUE(w.runUntilArrived(20));
    EXPECT_NEAR(w.position().x, 14.5f, 0.4f);
    EXPECT_NEAR(w.position().z, 14.5f, 0.4f);
    // Far beyond the field's edge.
    ASSERT_TRUE(w.agent->setDestination({-8, 0, -60}));
    // This counts as complete although the request lay 45 units outside the field, because the
    // nearest mesh point can be reached. The platform gave Partial because it has a walkable
    // surface of its own that no path leads to.
    EXPECT_EQ(w.agent->pathStatus(), NavPathStatus::Complete);
    ASSERT_TRUE(w.runUntilArrived(20));
    // The mesh's edge lies a radius in from the field's, give or take two voxels.
    EXPECT_NEAR(w.position().z, -14.5f, 0.6f);
}

TEST(NavAgent, DisablingStopsTheAgentAndDropsItsPath) {
    World w;
    ASSERT_TRUE(w.agent->setDestination({8, 0, 0}));
    w.rt.frames(30);
    Vector3 stoppedAt = w.position();
    w.agent->setEnabled(false);
    EXPECT_FALSE(w.agent->isActiveAndEnabled());
    EXPECT_FALSE(w.agent->hasPath());
    EXPECT_EQ(w.agent->velocity(), Vector3::zero());
    // A disabled agent refuses a destination outright instead of keeping it for later, which is
    // why it has no path once enabled again.
    EXPECT_FALSE(w.agent->setDestination({0, 0, 12}));
    w.rt.frames(30);
    EXPECT_EQ(w.position(), stoppedAt);
    // Enabled again it stands where it was, without a path, ready for a new destination.
    w.agent->setEnabled(true);
    EXPECT_TRUE(w.agent->isOnNavMesh());
    EXPECT_FALSE(w.agent->hasPath());
    EXPECT_EQ(w.agent->remainingDistance(), 0);
    ASSERT_TRUE(w.agent->setDestination({-8, 0, 12}));
    EXPECT_TRUE(w.runUntilArrived(15));
}

TEST(NavAgent, WarpAndHandMovesPutTheAgentWhereTheObjectIs) {
    World w;
    ASSERT_TRUE(w.agent->setDestination({8, 0, 0}));
    w.rt.frames(10);
    // Warp: onto the mesh, path dropped.
    EXPECT_TRUE(w.agent->warp({-12, 0.6f, 12}));
    EXPECT_NEAR(w.position().y, 0, 0.25f);
    EXPECT_FALSE(w.agent->hasPath());
    // Warp fails when no mesh is near the point, whereas setDestination accepts such a point and
    // picks the nearest place.
    EXPECT_FALSE(w.agent->warp({60, 0, 60}));
    // Moved by hand while walking: it carries on to its destination from there.
    ASSERT_TRUE(w.agent->setDestination({8, 0, 0}));
    w.rt.frames(5);
    // The new place is on the far side of the wall, so the agent can finish in time only by going
    // on from where it was put, not by returning to its old path.
    w.agent->transform()->setPosition({12, 0, 12});
    ASSERT_TRUE(w.runUntilArrived(10));
    EXPECT_NEAR(w.position().x, 8, 0.01f);
    EXPECT_NEAR(w.position().z, 0, 0.01f);
}

TEST(NavAgent, ReloadingASceneReusesItsMesh) {
    navtest::GeometryFeed feed(navtest::fieldWithWall());
    Runtime rt;
    auto* nav = Navigation::current();
    ASSERT_TRUE(nav);
    rt.setScene(std::make_unique<Scene>("Meadow"));
    std::shared_ptr<NavMesh> first = nav->mesh();
    ASSERT_TRUE(first);
    // The count runs on across tests, so only differences from this value mean anything.
    int builds = NavMeshCache::buildCount();
    rt.setScene(std::make_unique<Scene>("Meadow"));
    // The same pointer and an unchanged count together show that the mesh was reused, not rebuilt
    // with equal content.
    EXPECT_EQ(nav->mesh(), first);
    EXPECT_EQ(NavMeshCache::buildCount(), builds);
    // Another scene, or the same one with other settings, gets its own mesh.
    rt.setScene(std::make_unique<Scene>("Hills"));
    EXPECT_NE(nav->mesh(), first);
    auto scene = std::make_unique<Scene>("Meadow");
    // The radius is set before the scene is handed over, since the mesh is looked up or built
    // during setScene.
    scene->createObject("Nav")->addComponent<NavMeshSurface>()->agentRadius = 1;
    rt.setScene(std::move(scene));
    EXPECT_NE(nav->mesh(), first);
    EXPECT_NEAR(nav->mesh()->settings().agentRadius, 1, 0);
    // One build for Hills and one for Meadow with radius 1; the scene name alone does not identify
    // a mesh.
    EXPECT_EQ(NavMeshCache::buildCount(), builds + 2);
}

TEST(NavAgent, RequestsBeforeTheMeshIsReadyWaitForIt) {
    navtest::GeometryFeed feed(navtest::fieldWithWall());
    Runtime rt;
    // An agent asking for a destination from its enable hook, before the scene's mesh exists.
    class Eager : public Component {
    public:
        // The answers are stored here because the waiting state is over by the time setScene
        // returns. The NavAgent is added to the object first, so getComponent finds it.
        void onEnable() override {
            auto* a = getComponent<NavAgent>();
            accepted = a->setDestination({8, 0, 0});
            pendingThen = a->pathPending();
            remainingThen = a->remainingDistance();
        }
        bool accepted = false, pendingThen = false;
        float remainingThen = 0;
    };
    auto scene = std::make_unique<Scene>("Field");
    GameObject* go = scene->createObject("Wolf");
    go->transform()->setPosition({-8, 0, 0});
    auto* agent = go->addComponent<NavAgent>();
    auto* eager = go->addComponent<Eager>();
    rt.setScene(std::move(scene));
    EXPECT_TRUE(eager->accepted);
    EXPECT_TRUE(eager->pendingThen);
    // While the path is pending its length is unknown and reads as infinity. A zero would look
    // like arrival to code that compares it with a stopping distance.
    EXPECT_TRUE(std::isinf(eager->remainingThen));
    // No frame has run since setScene, so the waiting request was resolved during the scene change
    // itself.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 24.4f, 1.0f);
}

TEST(NavAgent, MotionIsTheSameOnEveryRun) {
    auto run = [] {
        World w;
        std::vector<Vector3> trail;
        // EXPECT is used because the lambda returns a value, and a fatal ASSERT needs a function
        // returning void.
        EXPECT_TRUE(w.agent->setDestination({8, 0, 0}));
        for (int f = 0; f < 300; ++f) {
            w.rt.frame();
            trail.push_back(w.position());
        }
        return trail;
    };
    // Two separate worlds must give 300 exactly equal positions, with no tolerance, so a single
    // differing rounding step fails the test.
    EXPECT_EQ(run(), run());
}

TEST(NavAgent, ConsoleNamesReachTheAgent) {
    World w;
    const ClassInfo* cls = Registry::find("NavAgent");
    ASSERT_TRUE(cls);
    const OperationInfo* set = cls->findOperation("setDestination");
    ASSERT_TRUE(set);
    Value arg = Vector3{8, 0, 0};
    // Operations take their arguments as a span of Values; here it covers the one local variable,
    // which must outlive the call.
    EXPECT_TRUE(set->invoke(w.agent, std::span<const Value>(&arg, 1)).asBool());
    EXPECT_NEAR(cls->findField("remainingDistance")->get(*w.agent).asFloat(), 24.4f, 1.0f);
    // Writing the field works like calling setDestination: the agent takes the new target at once,
    // without a frame.
    cls->findField("destination")->set(*w.agent, Vector3{-8, 0, 12});
    EXPECT_NEAR(w.agent->destination().z, 12, 0.01f);
    EXPECT_TRUE(cls->findField("isActiveAndEnabled")->get(*w.agent).asBool());
    for (const char* name : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "autoBraking", "radius",
                             "height", "velocity", "pathPending", "hasPath", "isStopped", "isOnNavMesh"})
        EXPECT_TRUE(cls->findField(name)) << name;
    for (const char* name : {"warp", "resetPath"}) EXPECT_TRUE(cls->findOperation(name)) << name;
}

TEST(NavAgent, SceneFilesWithImpossibleAgentsOrSurfacesAreRefused) {
    Runtime rt;
    ContentLibrary lib(TENDAYS_TEST_DIR);
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({"class": "NavAgent", "speed": -1})", "Pack/Wolf: speed: must be 0 or more (found -1)"},
        {R"({"class": "NavAgent", "radius": 0})", "Pack/Wolf: radius: must be above 0 (found 0)"},
        {R"({"class": "NavMeshSurface", "cellSize": 0})", "Pack/Wolf: cellSize: must be 0.01 or more (found 0)"},
    };
    for (const Case& c : cases) {
        // Wraps the component in a child named Wolf under Pack, which is where the Pack/Wolf path
        // in the expected messages comes from.
        std::string text = std::string(R"({"objects": [{"name": "Pack", "children": [{"name": "Wolf", "components": [)") +
                           c.component + "]}]}]}";
        std::string error;
        EXPECT_FALSE(lib.loadSceneText("Field", text, "Field.json", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
