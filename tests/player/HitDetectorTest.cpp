/*
 * Feeds made-up collisions to the head and body detectors of one enemy and checks its health,
 * state, sounds and animation flag. Two rules are told apart: a hit by an object tagged "bullet"
 * costs health, and a fast enough collision with something that has a rigid body kills. The
 * fixture's bullet has the tag but no body and the rock has a body but no tag, so each object
 * exercises one rule alone.
 */
#include "player/HitDetector.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/EnemyController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"

using engine::EnemyController;
using State = engine::EnemyController::State;

namespace {
struct Enemy {
    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    EnemyController* enemy = nullptr;
    HitDetector* head = nullptr;
    HitDetector* body = nullptr;
    engine::RigidBody* bodyMotion = nullptr;
    engine::GameObject* bullet = nullptr;
    engine::GameObject* rock = nullptr;

    Enemy() {
        auto scene = std::make_unique<engine::Scene>("Range");
        root = scene->createObject("Soldier");
        enemy = root->addComponent<EnemyController>();
        root->addComponent<engine::Animator>();
        root->addComponent<engine::AudioSource>();
        // With one named clip as the only sound, growls can be counted by name in the audio log.
        auto call = std::make_shared<engine::AudioClip>();
        call->name = "growl";
        enemy->sounds = {call};
        // The neck puts the head two levels below the root, so its detector has to climb past its
        // direct parent to find the enemy.
        engine::GameObject* neck = scene->createObject("Neck", root->transform());
        head = scene->createObject("Head", neck->transform())->addComponent<HitDetector>();
        head->thisIsHead = true;
        head->gameObject()->addComponent<engine::SphereCollider>();
        body = scene->createObject("Body", root->transform())->addComponent<HitDetector>();
        body->gameObject()->addComponent<engine::SphereCollider>();
        bodyMotion = body->gameObject()->addComponent<engine::RigidBody>();
        // Without gravity the frame below adds no falling speed to the body.
        bodyMotion->useGravity = false;
        bullet = scene->createObject("Bullet");
        bullet->tag = "bullet";
        rock = scene->createObject("Rock");
        rock->addComponent<engine::RigidBody>();
        rt.setScene(std::move(scene));
        // The detectors need this frame to find their enemy before a hit arrives.
        rt.frame();
    }
    // Calls the handler directly instead of letting physics find a contact, so the outcome depends
    // only on the object and the velocity a test sets. The collision's rigid body is null for the
    // bullet.
    void hit(HitDetector* part, engine::GameObject* by) {
        engine::Collision c;
        c.gameObject = by;
        c.rigidBody = by->getComponent<engine::RigidBody>();
        part->onCollisionEnter(c);
    }
};
}  // namespace

TEST(HitDetector, FindsTheEnemyAtTheRootOfItsHierarchy) {
    Enemy e;
    EXPECT_EQ(e.head->enemyScript.get(), e.enemy);
    EXPECT_EQ(e.head->EnemyObj.get(), e.root);
}

TEST(HitDetector, HeadShotsOnlyTakeHealthBodyShotsProvoke) {
    struct Case {
        bool head;
        State before;
        float health;
        State after;
        int calls;  // growls played
    };
    // Head hits empty the health but leave the state and the sounds alone. Body hits leave 80 and
    // lead to Attack, except that a feeding enemy goes on feeding; one that was already in Aggro
    // growls twice instead of once.
    const Case cases[] = {
        {true, State::Idle, 0, State::Idle, 0},       {true, State::Aggro, 0, State::Aggro, 0},
        {false, State::Idle, 80, State::Attack, 1},   {false, State::Patrol, 80, State::Attack, 1},
        {false, State::Aggro, 80, State::Attack, 2},  {false, State::Feed, 80, State::Feed, 1},
    };
    for (const Case& c : cases) {
        Enemy e;
        e.enemy->state = c.before;
        // The log is shared between enemies, so it is cleared after the setup and just before the
        // hit.
        engine::AudioLog::clear();
        e.hit(c.head ? e.head : e.body, e.bullet);
        EXPECT_FLOAT_EQ(e.enemy->health, c.health);
        EXPECT_EQ(e.enemy->state, c.after);
        EXPECT_EQ(engine::AudioLog::playedCount("growl"), c.calls);
        engine::Value hited = e.root->getComponent<engine::Animator>()->parameter("Hited");
        // A parameter that was never set reads as null, which counts as false here.
        EXPECT_EQ(!hited.isNull() && hited.asBool(), !c.head);
    }
}

TEST(HitDetector, AFastCollisionWithABodyKillsAndTheDeadFeelNothing) {
    Enemy e;
    engine::RigidBody* own = e.bodyMotion;
    // A speed of 40 is not enough to kill. The next velocity, (0, 40, 40), has a length of about
    // 56.6, which is; no frame runs in between, so it holds for both remaining body hits.
    own->velocity = {0, 0, 40};
    e.hit(e.body, e.rock);
    EXPECT_TRUE(e.enemy->alive);
    own->velocity = {0, 40, 40};
    e.hit(e.body, e.bullet);  // no body on the bullet: speed alone does not kill
    EXPECT_TRUE(e.enemy->alive);
    e.hit(e.body, e.rock);
    EXPECT_FALSE(e.enemy->alive);
    float health = e.enemy->health;
    // On a living enemy this shot would empty the health, so an unchanged value shows that the
    // dead are skipped.
    e.hit(e.head, e.bullet);
    EXPECT_EQ(e.enemy->health, health);
}
