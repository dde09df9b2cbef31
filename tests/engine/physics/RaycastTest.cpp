/*
 * Casts rays, segments and an overlap sphere through Physics and compares the hits with distances
 * worked out by hand or by testing colliders one at a time. Objects are built in the current
 * Runtime, so a Runtime has to exist before the first of them is made. No frame is run between a
 * change and a query, so the queries themselves must pick up moved, resized, disabled or hidden
 * colliders.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Each shape, posed by its transform, against a ray along +x from the origin.
TEST(Raycast, EachShapeHonoursItsWorldTransform) {
    struct Case {
        const char* what;
        // Building is put off until the loop, because the table is filled before any Runtime
        // exists to hold the objects.
        std::function<void()> build;
        float distance;
        Vector3 normal;
    };
    std::vector<Case> cases = {
        {"box", [] { box("b", {5, 0, 0}, {2, 2, 2}); }, 4.0f, {-1, 0, 0}},
        {"box turned 45 degrees", [] {
             // Half the diagonal of a 2 by 2 square is sqrt(2), so the nearest edge lies at 5 -
             // sqrt(2). Two faces meet there, and the one facing towards negative z is expected to
             // supply the normal.
             auto* b = box("b", {5, 0, 0}, {2, 2, 2});
             b->transform()->setEulerAngles({0, 45, 0});
         }, 5.0f - std::sqrt(2.0f), {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"box with an offset centre under a scaled parent", [] {
             GameObject* p = object("p", {5, 0, 0});
             p->transform()->setLocalScale({2, 2, 2});
             // The parent's scale of 2 moves the centre to x = 7 and doubles the default size of
             // 1, so the front face is at 7 - 1 = 6.
             auto* b = object("b", {5, 0, 0}, p->transform())->addComponent<BoxCollider>();
             b->setCenter({1, 0, 0});  // 2 units in the world
         }, 6.0f, {-1, 0, 0}},
        {"sphere grown by its largest scale", [] {
             // Only y is scaled, yet the radius becomes 0.5 * 4 = 2 in every direction, and the
             // ray along x hits at 8.
             auto* s = sphere("s", {10, 0, 0}, 0.5f);
             s->transform()->setLocalScale({1, 4, 1});
         }, 8.0f, {-1, 0, 0}},
        {"capsule lying along x", [] {
             // The height counts the round ends: 4 along x gives 2 either side of the centre, so
             // the tip is at 8.
             auto* c = object("c", {10, 0, 0})->addComponent<CapsuleCollider>();
             c->setDirection(0);
             c->setHeight(4);
             c->setRadius(0.5f);
         }, 8.0f, {-1, 0, 0}},
        {"capsule standing, hit on its side", [] {
             // The straight part runs from y = -0.3 to 1.7, so the ray at y = 0 meets the side and
             // not a cap, at 10 - 1 = 9.
             auto* c = object("c", {10, 0.7f, 0})->addComponent<CapsuleCollider>();
             c->setHeight(4);
             c->setRadius(1);
         }, 9.0f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime one;
        c.build();
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        expectNear(hit.normal, c.normal);
        expectNear(hit.point, Vector3{c.distance, 0, 0});
        // A ray that ends a hundredth short must miss, as must one pointing the other way.
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, c.distance - 0.01f));
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, {-1, 0, 0}, 100));
    }
}

TEST(Raycast, RaysFromInsideAShapeDoNotHitIt) {
    Runtime rt;
    auto* own = sphere("own", {0, 0, 0}, 1.0f);
    box("wall", {5, 0, 0}, {1, 4, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    // Asking the sphere directly shows that the rule lives in the shape's own test too, not just
    // in the query over the scene.
    EXPECT_FALSE(own->raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
}

TEST(Raycast, NearestWinsTiesGoToTheEarlierColliderAndTriggersAreOptIn) {
    Runtime rt;
    box("earlier", {5, 0, 0}, {2, 2, 2});
    box("later", {5, 0, 0}, {2, 2, 2});  // the same front face at x = 4
    // The trigger's front face at x = 1.5 is nearer than both boxes, so it would win if triggers
    // were counted by default.
    box("volume", {2, 0, 0}, {1, 4, 4}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0.5f, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.collider->name(), "earlier");
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    ASSERT_TRUE(Physics::raycast({0, 0.5f, 0}, {1, 0, 0}, 100, hit, kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->name(), "volume");
    // The list comes back sorted by distance, and the two boxes tied at 4 keep the order in which
    // they were made.
    auto all = Physics::raycastAll({0, 0.5f, 0}, {1, 0, 0}, 100, kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "volume");
    EXPECT_EQ(all[1].collider->name(), "earlier");
    EXPECT_EQ(all[2].collider->name(), "later");
}

TEST(Raycast, DisabledHiddenAndMaskedCollidersAreNotHitAndMovesAreSeenAtOnce) {
    Runtime rt;
    auto* near = box("near", {3, 0, 0}, {1, 1, 1});
    box("far", {8, 0, 0}, {1, 1, 1});
    auto nearest = [] {
        RaycastHit hit;
        return Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit) ? hit.collider->name() : std::string("none");
    };
    EXPECT_EQ(nearest(), "near");
    // Disabling the component and deactivating its object are separate switches. Either one hides
    // the collider, and undoing it brings the collider back.
    near->setEnabled(false);
    EXPECT_EQ(nearest(), "far");
    near->setEnabled(true);
    near->gameObject()->setActive(false);
    EXPECT_EQ(nearest(), "far");
    near->gameObject()->setActive(true);
    EXPECT_EQ(nearest(), "near");
    near->gameObject()->layer = 5;
    RaycastHit hit;
    // The mask has a bit per layer, and clearing bit 5 leaves out just the near box.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit, ~(1u << 5)));
    EXPECT_EQ(hit.collider->name(), "far");
    near->transform()->setPosition({0, 10, 0});
    EXPECT_EQ(nearest(), "far");
    near->transform()->setPosition({1.5f, 0, 0});
    // Moved and resized with no query in between: the face is now at 1.5 - 0.1 = 1.4, which needs
    // both changes.
    near->setSize({0.2f, 0.2f, 0.2f});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.4f);
}

TEST(Raycast, LinecastStopsAtTheSegmentsEnd) {
    Runtime rt;
    box("wall", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // The wall's face is at 4.5, so a segment ending at 4.4 falls short and one ending at 4.6
    // reaches it.
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {4.4f, 0, 0}));
    ASSERT_TRUE(Physics::linecast({0, 0, 0}, {4.6f, 0, 0}, hit));
    EXPECT_FLOAT_EQ(hit.point.x, 4.5f);
    // A segment of no length has no direction and must report a miss.
    EXPECT_FALSE(Physics::linecast({1, 0, 0}, {1, 0, 0}));
}

// The broad phase must find exactly what testing every collider finds.
TEST(Raycast, BroadPhaseAgreesWithTestingEveryCollider) {
    Runtime rt;
    // A fixed seed gives the same scene and rays on each run, so a reported ray number can be
    // looked up again.
    Random::seed(7);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        Vector3 p{Random::range(-30.0f, 30.0f), Random::range(-5.0f, 5.0f), Random::range(-30.0f, 30.0f)};
        GameObject* go = object("c" + std::to_string(i), p);
        go->transform()->setEulerAngles({Random::range(0.0f, 90.0f), Random::range(0.0f, 360.0f), 0});
        Collider* c;
        switch (i % 3) {
            case 0: c = go->addComponent<BoxCollider>(); static_cast<BoxCollider*>(c)->setSize({2, 1, 3}); break;
            case 1: c = go->addComponent<SphereCollider>(); break;
            default: c = go->addComponent<CapsuleCollider>(); static_cast<CapsuleCollider*>(c)->setHeight(3); break;
        }
        all.push_back(c);
    }
    int hits = 0;
    for (int r = 0; r < 200; ++r) {
        Vector3 o{Random::range(-35.0f, 35.0f), Random::range(-6.0f, 6.0f), Random::range(-35.0f, 35.0f)};
        Vector3 d = Random::onUnitSphere();
        RaycastHit expected;
        bool any = false;
        for (Collider* c : all) {
            RaycastHit h;
            // The strict comparison lets the earlier collider keep a tie, which is the rule the
            // scene query follows. The any check comes first because expected holds no real
            // distance until something is hit.
            if (c->raycast(o, d, 40, h) && (!any || h.distance < expected.distance)) {
                expected = h;
                any = true;
            }
        }
        RaycastHit got;
        ASSERT_EQ(Physics::raycast(o, d, 40, got), any) << "ray " << r;
        if (any) {
            ++hits;
            EXPECT_EQ(got.collider, expected.collider) << "ray " << r;
            EXPECT_FLOAT_EQ(got.distance, expected.distance);
        }
    }
    // Without this floor, a scene in which nearly every ray missed would pass while comparing
    // almost nothing.
    EXPECT_GT(hits, 30);  // the rays are not all misses
}

TEST(Raycast, OverlapSphereFindsTouchingColliders) {
    Runtime rt;
    box("touching", {2, 0, 0}, {1, 1, 1});
    box("apart", {4, 0, 0}, {1, 1, 1});
    sphere("trigger", {0, 0, 0}, 0.5f, true);
    // The first box begins at x = 1.5, inside the radius of 1.6, and the second at 3.5. The
    // trigger sits at the very centre but counts only when asked for.
    auto found = Physics::overlapSphere({0, 0, 0}, 1.6f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "touching");
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.6f, kAllLayers, QueryTriggers::Collide).size(), 2u);
}
