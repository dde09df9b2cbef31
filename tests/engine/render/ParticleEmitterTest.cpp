/*
 * Steps single emitters by hand with fixed seeds and time steps, then checks how many particles
 * are alive and where they go. ParticleParams carries the settings into step(), and live() shows
 * the particles that remain after it. The last test goes one level up: ParticleField keeps an
 * emitter for each item handed to update(), and quads() turns their particles into sorted quads
 * for one view. Emitters hold state between steps, so the order of the calls in each test matters.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleField.h"

using namespace engine;

namespace {
// No spread in lifetime, so the tests can work out when a particle dies; a test that wants variety
// sets the spread itself.
ParticleParams params(float rate, float lifetime) {
    ParticleParams p;
    p.emissionRate = rate;
    p.startLifetime = lifetime;
    p.lifetimeSpread = 0;
    return p;
}
}  // namespace

TEST(ParticleEmitter, EmitsTheRateOverTimeCarryingFractions) {
    // The expected count is rate x dt x frames, rounded down: 10 x 0.016 x 101 = 16.16 gives 16.
    // One such frame is worth 0.16 of a particle, so dropping the fraction each frame would give
    // none at all.
    struct Case {
        float rate, dt;
        int frames;
        size_t alive;
    };
    // Lifetimes longer than the run: every particle made is still alive.
    for (Case c : {Case{10, 0.016f, 101, 16}, Case{3, 0.05f, 21, 3}, Case{0.5f, 0.1f, 41, 2}, Case{240, 0.021f, 5, 25},
                   Case{0, 0.1f, 10, 0}}) {
        ParticleEmitter e(7);
        for (int i = 0; i < c.frames; ++i) e.step(params(c.rate, 100), Matrix4x4::identity(), c.dt);
        EXPECT_EQ(e.live().size(), c.alive) << c.rate << "/s for " << c.frames << " frames of " << c.dt;
    }
}

// A hit or a splash: Emit asks for particles at once, which the next step bears; an emitter
// first seen after its bursts (shown again) does not replay them.
TEST(ParticleEmitter, BurstsAreBornOnceAtTheNextStep) {
    // A rate of 0 leaves bursts as the one source of particles.
    ParticleParams p = params(0, 1);
    ParticleEmitter e(5);
    e.step(p, Matrix4x4::identity(), 0.02f);
    EXPECT_EQ(e.live().size(), 0u);
    // emitted is a running total, not a count for one step: the step bears the difference from the
    // total it saw last, here 12 - 0.
    p.emitted = 12;
    e.step(p, Matrix4x4::identity(), 0.02f);
    EXPECT_EQ(e.live().size(), 12u);
    e.step(p, Matrix4x4::identity(), 0.02f);  // nothing new asked for
    EXPECT_EQ(e.live().size(), 12u);
    // 500 more are asked for while 12 are alive, and the live count stops at kMaxBurst. The
    // surplus is not saved up for later steps, or the count below would not reach 0.
    p.emitted = 12 + 500;  // more than there is room for
    e.step(p, Matrix4x4::identity(), 0.02f);
    EXPECT_EQ(e.live().size(), ParticleEmitter::kMaxBurst);
    // 60 steps of 0.02 make 1.2 seconds, past the lifetime of 1.
    for (int i = 0; i < 60; ++i) e.step(p, Matrix4x4::identity(), 0.02f);
    EXPECT_EQ(e.live().size(), 0u);  // their lifetime is over

    // The total already stands at 512 when this emitter takes its first step, so that value
    // becomes its starting point.
    ParticleEmitter late(6);
    late.step(p, Matrix4x4::identity(), 0.02f);
    EXPECT_EQ(late.live().size(), 0u);
}

TEST(ParticleEmitter, KeepsAFixedArrayAndOnlyLiveParticles) {
    ParticleParams p = params(50, 0.5f);
    p.lifetimeSpread = 0.5f;
    ParticleEmitter e(3);
    for (int i = 0; i < 200; ++i) {
        e.step(p, Matrix4x4::translate({1, 2, 3}), 0.02f);
        // 50 a second for 0.5 seconds is 25 particles, plus one: 26. The array must keep that size
        // while particles come and go.
        ASSERT_EQ(e.capacity(), ParticleEmitter::capacityFor(p));
        ASSERT_LE(e.live().size(), e.capacity());
        for (const Particle& q : e.live()) ASSERT_LT(q.age, q.lifetime) << "a dead particle left in the live front";
    }
    EXPECT_EQ(e.capacity(), 26u) << "every particle of one lifetime, and one more";
    EXPECT_GT(e.live().size(), 10u);
    // Emission stops: the live ones die out.
    p.emissionRate = 0;
    // 0.6 seconds without emission outlasts the 0.5 second lifetime.
    for (int i = 0; i < 30; ++i) e.step(p, Matrix4x4::identity(), 0.02f);
    EXPECT_EQ(e.live().size(), 0u);
}

TEST(ParticleEmitter, OwnSeededStreamLeavesTheGameRandomAlone) {
    ParticleParams p = params(30, 2);
    // The cone and the radius give the random stream something to decide, so that two seeds can
    // differ in position.
    p.coneAngle = 60;
    p.radius = 0.5f;
    // Draws the next value once, then seeds again, so the same value must come up after the
    // emitters have run.
    Random::seed(42);
    uint32_t expected = Random::next();
    Random::seed(42);
    ParticleEmitter a(11), b(11), c(12);
    for (int i = 0; i < 10; ++i)
        for (ParticleEmitter* e : {&a, &b, &c}) e->step(p, Matrix4x4::identity(), 0.05f);
    EXPECT_EQ(Random::next(), expected) << "the game's random sequence is untouched";
    ASSERT_EQ(a.live().size(), b.live().size());
    bool differs = false;
    for (size_t i = 0; i < a.live().size(); ++i) {
        EXPECT_EQ(a.live()[i].position, b.live()[i].position) << "one seed, one stream";
        differs = differs || !(a.live()[i].position == c.live()[i].position);
    }
    EXPECT_TRUE(differs) << "another seed puffs differently";
}

TEST(ParticleEmitter, ParticlesLeaveAlongTheUpAxisAndFallWithGravity) {
    ParticleParams p = params(100, 5);
    p.coneAngle = 10;
    p.startSpeed = 4;
    p.gravity = 9.81f;
    ParticleEmitter e(1);
    // The emitter turned on its side: up is world +x.
    Matrix4x4 sideways = Matrix4x4::rotate(Quaternion::euler(0, 0, -90));
    e.step(p, sideways, 0.1f);
    ASSERT_FALSE(e.live().empty());
    for (const Particle& q : e.live()) {
        // The bound is about 1.99, well under the 4 x cos 10 = 3.94 of a particle at full speed on
        // the cone's edge. Gravity pulls along y and leaves x alone.
        EXPECT_GT(q.velocity.x, 3.0f * std::cos(10 * kDeg2Rad) * 0.75f * 0.9f);
        EXPECT_GT(q.velocity.x, std::fabs(q.velocity.z));
    }
    for (int i = 0; i < 10; ++i) e.step(p, sideways, 0.1f);
    // Lifetimes of 5 seconds outlast the run, so the first particle born is still at the front.
    EXPECT_LT(e.live()[0].velocity.y, -5.0f) << "the oldest has been falling for a second";
}

TEST(ParticleField, QuadsFaceTheViewFarthestFirstAndGoneEmittersAreDropped) {
    ParticleField field;
    ParticleParams smoke = params(20, 3), fire = params(20, 3);
    fire.additive = true;
    smoke.startSpeed = fire.startSpeed = 3;
    std::vector<ParticleItem> items = {{{1, 1}, smoke, Matrix4x4::translate({0, 0, 10}), 0},
                                       {{2, 1}, fire, Matrix4x4::translate({1, 0, 12}), 0}};
    for (int i = 0; i < 20; ++i) field.update(items, 0.05f);
    CameraItem camera;
    // Turned 30 degrees about y without any tilt, so the view's right is (cos 30, 0, -sin 30) and
    // its up stays world up.
    camera.worldToCamera = Matrix4x4::trs({0, 1, 0}, Quaternion::euler(0, 30, 0), Vector3::one()).inverse();
    ViewSetup view = RenderQueue::viewOf(camera, 1.5f);
    ParticleQuads quads;
    // A mask of -1 has each layer bit set.
    field.quads(view, -1, quads);
    EXPECT_FALSE(quads.blended.empty());
    EXPECT_FALSE(quads.additive.empty());
    EXPECT_NEAR(quads.right.x, std::cos(30 * kDeg2Rad), 1e-4f);
    EXPECT_NEAR(quads.up.y, 1.0f, 1e-4f);
    for (size_t i = 1; i < quads.blended.size(); ++i) {
        auto depth = [&](const ParticleQuad& q) {
            return view.view.multiplyPoint3x4({q.centre[0], q.centre[1], q.centre[2]}).z;
        };
        EXPECT_GE(depth(quads.blended[i - 1]), depth(quads.blended[i])) << "back to front";
    }
    // A culling mask without the emitters' layer shows none of them.
    field.quads(view, 0, quads);
    EXPECT_EQ(quads.count(), 0u);
    // Dropping the fire item from the list is what ends its emitter at the next update.
    items.pop_back();
    field.update(items, 0.05f);
    EXPECT_EQ(field.emitterCount(), 1u);
    EXPECT_EQ(field.emitterOf({2, 1}), nullptr);
}
