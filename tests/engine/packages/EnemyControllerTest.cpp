/*
 * Drives a bear through its states and checks what it does in them: the calm round of idling,
 * patrolling, feeding and resting, then aggro, attack and death. Wild sets up an open field, a
 * player and a bear with short state times, and counts bites and deaths through the controller's
 * events. Tests change sight, state, health or the player's tag, step the clock and look at the
 * result. Times are checked shortly before and after a change is due.
 */
#include "engine/packages/EnemyController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/nav/NavFixtures.h"

using namespace engine;

namespace {
// The game's eyes of an animal: the controller finds the flag by its registered name.
class Eyes : public Component {
public:
    bool playerInSight = false;
};

using S = EnemyController::State;

std::shared_ptr<AudioClip> clip(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = 1;
    return c;
}

// The bear walks an open field.
engine::NavGeometry field() {
    engine::NavGeometry g;
    g.addQuad({-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}, engine::NavSurface::Ground);
    return g;
}

struct Wild {
    // Comes before rt, so the ground is there before the runtime and goes after it.
    navtest::GeometryFeed ground{field()};
    Runtime rt;
    GameObject* player;
    EnemyController* bear;
    Eyes* eyes;
    int bites = 0;
    int deaths = 0;
    void onBite(EnemyController&) { ++bites; }
    void onDeath(EnemyController&) { ++deaths; }

    Wild() {
        rt.clock().fixedFrameTime = 0.02;  // one physics step per frame
        player = rt.scene().createObject("Player");
        player->tag = "Player";
        player->transform()->setPosition({0, 0, 30});
        GameObject* b = rt.scene().createObject("BEAR", nullptr, true);
        b->addComponent<NavAgent>()->acceleration = 1000;  // at full speed at once
        bear = b->addComponent<EnemyController>();
        eyes = b->addComponent<Eyes>();
        b->addComponent<Animator>();
        b->addComponent<AudioSource>();
        bear->sounds = {clip("growl")};
        bear->attackSound = clip("bite");
        bear->deathSound = clip("bearDeath");
        bear->idleTime = 1;
        bear->patrolTime = 2;
        bear->feedTime = 1;
        bear->restTime = 1;
        GameObject* p1 = rt.scene().createObject("p1");
        p1->transform()->setPosition({4, 0, 0});
        bear->patrolPoints = {p1->transform()};
        // Handlers, sounds and times are set before wake(b), so the bear has them from its first
        // moment awake.
        bear->attacked.add(this, &Wild::onBite);
        bear->died.add(this, &Wild::onDeath);
        rt.scene().wake(b);
        Navigation::current()->build(rt.scene());
        rt.frame();
    }
    // Adds a half before the cast, since the division may land just under a whole number and the
    // cast would then drop a frame.
    void seconds(float s) { rt.frames(static_cast<int>(s / 0.02f + 0.5f)); }
    [[nodiscard]] Vector3 at() const { return bear->transform()->position(); }
};
}  // namespace

REGISTER_CLASS(Eyes, engine::Component) { field("playerInSight", &Eyes::playerInSight); }

TEST(EnemyController, CalmCycleIdlePatrolFeedRest) {
    Wild w;
    struct Step {
        float after;
        S state;
    };
    // Looks about 0.1 s either side of the first changes. The states last 1, 2, 1 and 1 seconds,
    // so the bear is seen at 0.9 and 1.1, at 2.9 and 3.1, then at 4.1 and 5.1.
    for (Step s : {Step{0.9f, S::Idle}, Step{0.2f, S::Patrol}, Step{1.8f, S::Patrol}, Step{0.2f, S::Feed},
                   Step{1.0f, S::Rest}, Step{1.0f, S::Idle}}) {
        w.seconds(s.after);
        EXPECT_EQ(w.bear->state, s.state) << "after " << w.rt.clock().time;
    }
    // While patrolling it walked to its patrol point (1.5 units a second, 4 units away).
    EXPECT_NEAR(w.at().x, 3.0f, 0.05f);
    EXPECT_EQ(w.bites, 0);
}

TEST(EnemyController, SightTurnsItAggroThenItChargesAndBites) {
    Wild w;
    w.player->transform()->setPosition({0, 0, 10});
    w.eyes->playerInSight = true;
    w.rt.frame();
    EXPECT_EQ(w.bear->state, S::Aggro);
    EXPECT_EQ(AudioLog::playedCount("growl"), 1);
    // Aggro has to last beyond 1.4 s and be over by 1.6 s.
    w.seconds(1.4f);
    EXPECT_EQ(w.bear->state, S::Aggro);
    EXPECT_EQ(w.at().x, 0);  // aggro: it stands and stares
    EXPECT_EQ(w.at().z, 0);
    w.seconds(0.2f);
    EXPECT_EQ(w.bear->state, S::Attack);
    // 8 units to cover at 6 units a second before the first bite, then one every 1.5 s.
    w.seconds(1.1f);
    // Covering 8 units at 6 a second takes 1.33 s. The attack began up to 0.1 s before the
    // previous check, so the bite is due between this check and the next.
    EXPECT_EQ(w.bites, 0);
    w.seconds(0.2f);
    EXPECT_EQ(w.bites, 1);
    // The bear stops 2 units from the player at z = 10.
    EXPECT_NEAR(w.at().z, 8, 0.02f);
    w.seconds(1.5f);
    EXPECT_EQ(w.bites, 2);
    EXPECT_EQ(AudioLog::playedCount("bite"), 2);

    // The player dies and loses its tag: nothing left to hunt.
    w.player->tag = "Untagged";
    w.rt.frame();
    EXPECT_EQ(w.bear->state, S::Patrol);
}

TEST(EnemyController, StateSetFromOutsideIsActedOn) {
    Wild w;
    w.player->transform()->setPosition({0, 0, 3});
    // Written straight to the field, without SwitchToAttack, so the controller has to notice the
    // change itself.
    w.bear->state = S::Attack;  // as a bullet hit does
    w.rt.frame();
    // The constructor has already run a frame; one frame's time here shows that the timer
    // restarted for the new state.
    EXPECT_EQ(w.bear->timeInState(), 0.02f);
    w.seconds(0.2f);
    // The bear has 1 unit to cover before it is 2 away, about 0.17 s at 6 a second.
    EXPECT_EQ(w.bites, 1);
}

TEST(EnemyController, DiesOnceWhenHealthRunsOutAndThenStaysStill) {
    Wild w;
    w.player->transform()->setPosition({0, 0, 5});
    w.bear->SwitchToAttack();
    w.rt.frame();
    w.bear->health -= 100;
    w.rt.frame();
    EXPECT_FALSE(w.bear->alive);
    EXPECT_EQ(w.deaths, 1);
    EXPECT_EQ(AudioLog::playedCount("bearDeath"), 1);
    auto* anim = w.bear->getComponent<Animator>();
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_TRUE(anim->parameter("Death").asBool());
    Vector3 where = w.at();
    // Kept so that the calls below can be shown to leave a dead bear's state alone.
    S last = w.bear->state;
    w.bear->Die();
    w.bear->SwitchToAttack();
    // Long enough for a living bear to cover the 3 units in half a second and bite.
    w.seconds(3);
    EXPECT_EQ(w.deaths, 1);
    EXPECT_EQ(w.bites, 0);
    EXPECT_EQ(w.at(), where);
    EXPECT_EQ(w.bear->state, last);
}
