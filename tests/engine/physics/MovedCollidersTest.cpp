#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixtures.h"

using namespace engine;
using namespace physics_test;

namespace {
// A ball that counts how often the world looks at it to bring it up to date.
class WatchedBall final : public ConvexCollider {
public:
    mutable int looks = 0;

protected:
    [[nodiscard]] ConvexShape buildShape() const override { return ConvexShape::sphere(transform()->position(), 0.5f); }
    [[nodiscard]] uint64_t shapeRevision() const override {
        ++looks;
        return Collider::shapeRevision();
    }
};

WatchedBall* ball(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    return object(name, at, parent)->addComponent<WatchedBall>();
}

float firstHitAlongX() {
    RaycastHit hit;
    return Physics::raycast({0, 0, 0}, {1, 0, 0}, 1000, hit) ? hit.distance : -1.0f;
}
}  // namespace

TEST(MovedColliders, OnlyCollidersUnderMovedTransformsAreLookedAt) {
    Runtime rt;
    std::vector<WatchedBall*> still;
    for (int i = 0; i < 20; ++i) still.push_back(ball("still", {float(i) * 3, 50, 0}));
    WatchedBall* alone = ball("alone", {0, 60, 0});
    GameObject* cart = object("cart", {0, 70, 0});
    WatchedBall* rider = ball("rider", {0, 70, 0}, cart->transform());
    firstHitAlongX();
    for (WatchedBall* b : still) b->looks = 0;

    alone->transform()->setPosition({5, 0, 0});
    for (int i = 0; i < 100; ++i) cart->transform()->setPosition({20, float((i + 1) % 2), 0});
    EXPECT_NEAR(firstHitAlongX(), 4.5f, 1e-4f);
    for (WatchedBall* b : still) EXPECT_EQ(b->looks, 0) << "an unmoved collider was refreshed";
    rider->looks = 0;
    alone->transform()->setPosition({30, 0, 0});
    EXPECT_NEAR(firstHitAlongX(), 19.5f, 1e-4f) << "the rider followed its cart";
    EXPECT_EQ(rider->looks, 0);
}

// Each case poses things, lets the world catch up, changes them and asks again: the answer
// must come from the new poses only.
TEST(MovedColliders, QueriesNeverSeeStalePoses) {
    struct Case {
        const char* what;
        std::function<void()> change;
        float expected;  // first hit along +x from the origin
    };
    // Built fresh per case: a parent at x = 10 carrying a ball at its origin, a grandparent
    // chain carrying a ball at x = 40, and a free ball at x = 60.
    GameObject *parent = nullptr, *grand = nullptr;
    WatchedBall *child = nullptr, *grandchild = nullptr, *free = nullptr;
    std::vector<Case> cases = {
        {"parent moved", [&] { parent->transform()->setPosition({25, 0, 0}); }, 24.5f},
        {"grandparent moved", [&] {
             parent->transform()->setPosition({0, 9, 0});
             grand->transform()->setPosition({-35, 0, 0});
         }, 4.5f},
        {"re-parented under a moved parent, local pose kept", [&] {
             parent->transform()->setPosition({0, 9, 0});
             free->transform()->setParent(grand->transform(), false);  // local x 60 from x 0
             grand->transform()->setPosition({-57, 0, 0});
         }, 2.5f},
        {"re-parented out of a moved parent", [&] {
             parent->transform()->setPosition({0, 9, 0});
             child->transform()->setLocalPosition({-4, -9, 0});
             child->transform()->setParent(nullptr, false);
         }, 39.5f},  // the child lands at x = -4, behind the ray
        {"moved, then destroyed with its parent before the query", [&] {
             free->transform()->setPosition({3, 0, 0});
             parent->transform()->setPosition({2, 0, 0});
             GameObject::destroy(parent);
             Runtime::current().scene().flushDestroyed();
         }, 2.5f},
        {"moved away and back", [&] {
             parent->transform()->setPosition({90, 0, 0});
             parent->transform()->setPosition({10, 0, 0});
             grandchild->transform()->setPosition({90, 0, 0});
             EXPECT_NEAR(firstHitAlongX(), 9.5f, 1e-4f);
             grandchild->transform()->setPosition({40, 0, 0});
             parent->transform()->setPosition({0, 9, 0});
         }, 39.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt;
        parent = object("parent", {10, 0, 0});
        child = ball("child", {10, 0, 0}, parent->transform());
        grand = object("grand", {0, 0, 0});
        GameObject* mid = object("mid", {20, 0, 0}, grand->transform());
        grandchild = ball("grandchild", {40, 0, 0}, mid->transform());
        free = ball("free", {60, 0, 0});
        ASSERT_NEAR(firstHitAlongX(), 9.5f, 1e-4f);
        c.change();
        EXPECT_NEAR(firstHitAlongX(), c.expected, 1e-4f);
    }
}
