// Ray casts through the collision world: one 30-unit ray among 2,000 colliders of mixed
// shapes against the same rays among 20 of them (the first 20 of the same layout), so the
// figure shows what the broad phase costs as the world grows. The rays are a fixed set of
// 256 from random points in random directions, about a third of which hit something.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
constexpr float kArea = 300.0f;  // colliders stand on a 300 x 300 square
constexpr float kRayLength = 30.0f;

struct Ray {
    Vector3 origin, direction;
};

void populate(Runtime& rt, int count) {
    Random::seed(2026);
    for (int i = 0; i < count; ++i) {
        Vector3 at{Random::range(0.0f, kArea), Random::range(0.0f, 8.0f), Random::range(0.0f, kArea)};
        GameObject* go = rt.scene().createObject("c" + std::to_string(i));
        go->transform()->setPosition(at);
        go->transform()->setEulerAngles({0, Random::range(0.0f, 360.0f), 0});
        switch (i % 3) {
            case 0:
                go->addComponent<BoxCollider>()->setSize(
                    {Random::range(0.5f, 6.0f), Random::range(0.5f, 4.0f), Random::range(0.5f, 6.0f)});
                break;
            case 1: go->addComponent<SphereCollider>()->setRadius(Random::range(0.3f, 2.0f)); break;
            default: {
                auto* c = go->addComponent<CapsuleCollider>();
                c->setRadius(Random::range(0.3f, 1.0f));
                c->setHeight(Random::range(2.0f, 5.0f));
            }
        }
    }
}

std::vector<Ray> rays() {
    Random::seed(77);
    std::vector<Ray> out;
    for (int i = 0; i < 256; ++i) {
        Vector3 o{Random::range(0.0f, kArea), Random::range(0.0f, 8.0f), Random::range(0.0f, kArea)};
        Vector3 d = Random::onUnitSphere();
        d.y *= 0.2f;  // mostly level, as the game casts them
        out.push_back({o, d.normalized()});
    }
    return out;
}

void BM_Raycast30(benchmark::State& state) {
    Runtime rt;
    populate(rt, static_cast<int>(state.range(0)));
    const std::vector<Ray> set = rays();
    PhysicsWorld::current()->sync();
    size_t i = 0, hits = 0, casts = 0;
    for (auto _ : state) {
        const Ray& r = set[i++ & 255];
        RaycastHit hit;
        bool h = Physics::raycast(r.origin, r.direction, kRayLength, hit);
        benchmark::DoNotOptimize(hit);
        hits += h;
        ++casts;
    }
    state.counters["hitRate"] = casts ? static_cast<double>(hits) / static_cast<double>(casts) : 0.0;
}
BENCHMARK(BM_Raycast30)->Arg(20)->Arg(2000);

// A character steps, then casts a ray: every cast follows a move, so it pays for bringing
// the world up to date (one moved collider among 2,000).
void BM_MoveThenRaycast(benchmark::State& state) {
    Runtime rt;
    populate(rt, 2000);
    GameObject* player = rt.scene().createObject("player");
    player->transform()->setPosition({150, 50, 150});  // above the clutter: free to move
    auto* mover = player->addComponent<CharacterMover>();
    const std::vector<Ray> set = rays();
    size_t i = 0;
    float side = 0.01f;
    for (auto _ : state) {
        mover->move({side, 0, 0});
        side = -side;
        const Ray& r = set[i++ & 255];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::raycast(r.origin, r.direction, kRayLength, hit));
    }
}
BENCHMARK(BM_MoveThenRaycast);

// Game code moves a collider's object directly, then casts: the cast brings all 2,000
// colliders up to date first (most find their stamps unchanged).
void BM_TeleportThenRaycast(benchmark::State& state) {
    Runtime rt;
    populate(rt, 2000);
    Transform* moved = rt.scene().objects().front()->transform();
    const Vector3 home = moved->position();
    const std::vector<Ray> set = rays();
    size_t i = 0;
    for (auto _ : state) {
        moved->setPosition(home + Vector3{(i & 1) ? 0.01f : 0.0f, 0, 0});
        const Ray& r = set[i++ & 255];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::raycast(r.origin, r.direction, kRayLength, hit));
    }
}
BENCHMARK(BM_TeleportThenRaycast);

}  // namespace
