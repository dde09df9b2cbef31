/*
 * Drives the player through a small headless world and checks what its frame update, button
 * methods and timed horse routines leave behind. Every test builds its own LocomotionWorld, sets
 * input or public fields, advances frames or calls a method directly, and then reads positions,
 * flags, clips, animator state and which objects are active. Order matters: a button method such
 * as the ride request may only record a wish that the next frame acts on, and some effects are
 * given two frames to arrive. Mounting and dismounting run over seconds, so those tests sample
 * just before and just after the moment of change.
 */
#include "player/LocomotionPlayer.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/DogController.h"
#include "engine/packages/MapMarker.h"
#include "engine/render/RenderState.h"
#include "player/HorseControl.h"
#include "tests/player/LocomotionWorld.h"
#include "player/TriggerChecking.h"

using engine::Input;
using engine::Vector3;
using player_test::LocomotionWorld;

namespace {
// Takes the forward axis first, then the sideways one. The values hold over the following frames,
// so a test that wants the player to stop has to call it again with zeros.
void stick(float vertical, float horizontal) {
    Input::setAxis("Vertical", vertical);
    Input::setAxis("Horizontal", horizontal);
}
}  // namespace

// Run_Status is the toggle and _run the flag a frame derives from it, the stick and its own
// earlier value. Rows therefore give the flag before as well as after: with the toggle off and the
// stick moving, the flag simply keeps what it had.
TEST(LocomotionPlayer, RunFlagFollowsTheToggleAndTheStick) {
    struct Case {
        float speed, strafe;
        bool toggle, before, after;
    };
    const Case cases[] = {
        {-1, 0, true, true, false},       // straight back clears it even with the toggle on
        {0.05f, -0.5f, true, true, false},  // both below 0.1 (negative counts as below)
        {0.5f, 0, true, false, true},     // moving with the toggle on
        {0, 0.5f, true, false, true},     // sideways counts as moving
        {0.5f, 0, false, true, true},     // toggle off while moving: still running
        {0.5f, 0, false, false, false},   // and walking stays walking
        {0.1f, 0, false, true, true},     // 0.1 is not below 0.1
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the flag and the pose of one row out of the next.
        LocomotionWorld w;
        w.player->Run_Status = c.toggle;
        w.player->_run = c.before;
        stick(c.speed, c.strafe);
        w.rt.frame();
        EXPECT_EQ(w.player->_run, c.after) << "speed " << c.speed << " strafe " << c.strafe << " toggle " << c.toggle
                                           << " before " << c.before;
    }
}

// No frame runs here, so this checks the stored toggle alone and not _run. The first press expects
// true, which means a new world starts with the toggle off.
TEST(LocomotionPlayer, RunButtonFlipsTheToggle) {
    LocomotionWorld w;
    w.player->Run_();
    EXPECT_TRUE(w.player->Run_Status);
    w.player->Run_();
    EXPECT_FALSE(w.player->Run_Status);
}

TEST(LocomotionPlayer, TheWalkClipCarriesThePlayerAlongItsHeading) {
    LocomotionWorld w;
    stick(1, 0);
    w.run(2);
    const Vector3 p = w.player->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    // Two full seconds at 1.5 would give 3.0. The lower bound leaves room for the time spent
    // getting into the walk, the upper one catches a player moved twice.
    EXPECT_GT(p.z, 2.5f);  // about 1.5 units a second once the walk has begun
    EXPECT_LT(p.z, 3.1f);
    EXPECT_EQ(w.player->getComponent<engine::Animator>()->currentState(), "Walk");
    stick(0, 0);
    // The walk gets 0.2 seconds to fade before the resting place is noted; the second after that
    // must add no distance.
    w.run(0.2);
    const float stopped = w.player->transform()->position().z;
    w.run(1);
    EXPECT_NEAR(w.player->transform()->position().z, stopped, 1e-4f);
}

TEST(LocomotionPlayer, TheHeadingTurnsTowardsTheCameraAndKeepsOnlyItsYaw) {
    LocomotionWorld w;
    // The camera is pitched by 20 as well as turned by 90, so a heading that copied the whole
    // rotation would show up in x.
    w.at("Camera")->setEulerAngles({20, 90, 0});
    w.run(3);
    const Vector3 e = w.player->transform()->eulerAngles();
    EXPECT_NEAR(e.y, 90, 0.05f);
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    // With turning switched off, the camera's swing back to 0 must not be followed, so the yaw
    // stays at 90.
    w.player->canRotate = false;
    w.at("Camera")->setEulerAngles({0, 0, 0});
    w.run(1);
    EXPECT_NEAR(w.player->transform()->eulerAngles().y, 90, 0.05f);
}

// While IsDoorEntrance is pending the update does none of its usual work. A sinking swimmer makes
// that visible, since both the height and the swim button would otherwise change.
TEST(LocomotionPlayer, APendingDoorEntranceHaltsTheUpdateUntilTheDoorway) {
    LocomotionWorld w;
    w.place("Player", {0, 5, 150});  // deep water: a swimmer sinks each frame
    w.rt.frame();
    ASSERT_TRUE(w.player->swimming);
    ASSERT_TRUE(w.obj("UI/SwimUp")->activeSelf());
    w.player->EnterExitCave(true);
    const float y = w.player->transform()->position().y;
    w.run(0.5);
    EXPECT_NEAR(w.player->transform()->position().y, y, 1e-4f);  // no swimming move
    // Hidden by hand, because a running update would show it again for a swimmer; that it stays
    // hidden proves the update was skipped.
    w.obj("UI/SwimUp")->setActive(false);
    w.run(0.1);
    EXPECT_FALSE(w.obj("UI/SwimUp")->activeSelf());  // its visibility is left as it was

    w.place("Player", {-60, 0.1f, 0});  // into the doorway: the teleport follows at once
    // Stops at the first frame that clears the request. The limit of three keeps a door that never
    // answers from hanging the test.
    for (int i = 0; i < 3 && w.player->IsDoorEntrance; ++i) w.rt.frame();
    EXPECT_FALSE(w.player->IsDoorEntrance);
    EXPECT_NEAR(Vector3::distance(w.player->transform()->position(), {-60, 0, 100}), 0, 0.05f);
    EXPECT_NEAR(w.player->transform()->eulerAngles().y, 180, 0.5f);
    EXPECT_FLOAT_EQ(engine::RenderState::current().ambientIntensity, 0.3f);
    EXPECT_FLOAT_EQ(engine::RenderState::current().reflectionIntensity, 0.2f);
    EXPECT_TRUE(w.obj("Beyond")->activeSelf());
    EXPECT_FALSE(w.obj("Doorway")->activeSelf());
    EXPECT_FALSE(w.player->currentDoor);
    EXPECT_TRUE(w.player->atDoor);  // the hidden doorway reports no exit
}

TEST(LocomotionPlayer, CallingOffTheDoorRequestLetsTheUpdateRunAgain) {
    LocomotionWorld w;
    w.player->EnterExitCave(true);
    w.place("Player", {0, 5, 150});
    w.run(0.2);
    const float y = w.player->transform()->position().y;
    // Withdrawing the request is enough to resume: the swimmer, held at y until now, sinks again
    // and gets the swim button back.
    w.player->EnterExitCave(false);
    w.run(0.2);
    EXPECT_LT(w.player->transform()->position().y, y);
    EXPECT_TRUE(w.obj("UI/SwimUp")->activeSelf());
}

// The surface height belongs to the water, not to the player: the pool at z 150 stops a swimmer at
// 8 and the one at z -150 at 2.
TEST(LocomotionPlayer, SwimmingRisesToHeightEightAndGravityZeroHolds) {
    struct Case {
        float z;  // which water
        float gravity;
        bool up;
        float startY;
        float expectedY;  // after a second
    };
    // The starting heights are chosen to overshoot: 7.5 plus one second's rise would be 8.5 and
    // 1.5 would become 2.5, so landing exactly on 8 and 2 shows the limit at work.
    const Case cases[] = {
        {150, 2, true, 7.5f, 8.0f},  // rises 1 unit a second and stops at 8 exactly
        {150, 0, true, 5, 5},        // no rise without gravity
        {150, 0, false, 5, 5},       // and no sinking either
        {-150, 2, true, 1.5f, 2.0f},  // water whose swimmers surface at 2
    };
    for (const Case& c : cases) {
        LocomotionWorld w;
        w.player->gravity = c.gravity;
        // The rise is requested before the player is in the water, so the request has to survive
        // the entry.
        w.player->SwimUp_(c.up);
        w.place("Player", {0, c.startY, c.z});
        w.run(1);
        ASSERT_TRUE(w.player->swimming);
        // Root motion is off in the water, so the animation clip adds nothing to the height being
        // measured.
        EXPECT_FALSE(w.player->getComponent<engine::Animator>()->applyRootMotion);
        EXPECT_FLOAT_EQ(w.player->transform()->position().y, c.expectedY)
            << "water at z " << c.z << " gravity " << c.gravity << " up " << c.up;
    }
}

TEST(LocomotionPlayer, LeavingTheWaterEndsSwimming) {
    LocomotionWorld w;
    w.place("Player", {0, 5, 150});
    w.rt.frame();
    ASSERT_TRUE(w.player->swimming);
    w.place("Player", {0, 0.1f, 100});
    // Leaving is given two frames, where entering needed one.
    w.rt.frame();
    w.rt.frame();
    EXPECT_FALSE(w.player->swimming);
    EXPECT_TRUE(w.player->getComponent<engine::Animator>()->applyRootMotion);
    EXPECT_FALSE(w.obj("UI/SwimUp")->activeSelf());
}

TEST(LocomotionPlayer, TheVaultButtonOnTwoFramesSetsThenClears) {
    LocomotionWorld w;
    w.obj("Wall")->setActive(true);
    w.rt.frame();
    Input::setButton("Jump", true);
    w.rt.frame();
    EXPECT_TRUE(w.player->_jumpOverObstcle);
    // Released and pressed again with no frame between, which renews the press for the second
    // frame; the flag is flipped by it, not set again.
    Input::setButton("Jump", false);
    Input::setButton("Jump", true);
    w.rt.frame();
    EXPECT_FALSE(w.player->_jumpOverObstcle);
    Input::setButton("Jump", false);
    // Raised by hand so that a frame which wrongly cleared it without a wall would be noticed.
    w.player->_jumpOverObstcle = true;
    w.obj("Wall")->setActive(false);
    w.rt.frame();
    EXPECT_TRUE(w.player->_jumpOverObstcle);  // no wall ahead: left alone
}

namespace {
// Walks the world up to the moment the player mounts the horse standing in front of it.
void mount(LocomotionWorld& w) {
    // Two frames bring up the ride button and fill in currentHorse. Horse_Ride_ only records the
    // request; the last frame acts on it, so callers start with the mount's 1.6 seconds just
    // begun.
    w.place("horse", {0, 0, 2.5f});
    w.rt.frame();
    w.rt.frame();
    // A failed ASSERT leaves only this function, and the calling test carries on from there.
    ASSERT_TRUE(w.obj("UI/Ride")->activeSelf());
    ASSERT_EQ(w.player->currentHorse.get(), w.obj("horse"));
    w.player->Horse_Ride_();
    w.rt.frame();
}
}  // namespace

TEST(LocomotionPlayer, MountingSeatsTheRiderAfterOnePointSixSeconds) {
    LocomotionWorld w;
    mount(w);
    EXPECT_TRUE(w.player->ridingHorse);
    EXPECT_TRUE(w.player->_getOnHorse);
    EXPECT_FALSE(w.player->Horse_Rifde_Bool);
    EXPECT_FALSE(w.player->canRotate);
    EXPECT_FALSE(w.player->getComponent<engine::CharacterMover>()->enabled());
    EXPECT_FALSE(w.obj("UI/Ride")->activeSelf());
    // At first the rider stands at the mount point with the collider off; only when the time is up
    // is it attached to the horse's back.
    EXPECT_NEAR(Vector3::distance(w.player->transform()->position(), w.at("horse/horseMountPoint")->position()), 0, 1e-3f);
    auto* horse = w.get<HorseControl>("horse");
    // The two runs bracket the moment: at 1.5 seconds the horse is not yet steerable, at 1.65 it
    // is.
    w.run(1.5);
    EXPECT_FALSE(horse->canControll);
    w.run(0.15);
    EXPECT_TRUE(horse->canControll);
    EXPECT_EQ(w.player->transform()->parent(), w.at("horse/Back"));
    EXPECT_NEAR(Vector3::distance(w.player->transform()->position(), w.at("horse/Back")->position() - Vector3(0, 0.2f, 0)),
                0, 1e-3f);
    EXPECT_NEAR(w.player->transform()->eulerAngles().y, 30, 0.01f);
    EXPECT_FALSE(w.player->getComponent<engine::Animator>()->applyRootMotion);
    // The horse's checkpoint hands on to the next one, and its marker leaves the map.
    EXPECT_TRUE(w.obj("Checkpoint")->activeSelf());
    EXPECT_FALSE(w.get<TriggerChecking>("horse")->enabled());
    EXPECT_FALSE(w.obj("horse/horse_map_icon")->activeSelf());
    // The path itself has changed: the icon is now found below the horse, because its owner became
    // a child of Back.
    EXPECT_TRUE(w.obj("horse/Back/Player/player_map_icon")->activeSelf());  // the rider's own stays
}

// The mount and the dismount run on separate timers, and starting the second does not cancel the
// first. F comes at about 1 second, so 0.7 more passes the mount's 1.6 and seats the rider again,
// though ridingHorse stays false.
TEST(LocomotionPlayer, FWithinTheMountSecondsDismountsButTheSeatingStillFollows) {
    LocomotionWorld w;
    mount(w);
    w.run(1);
    w.tapKey("F");
    EXPECT_FALSE(w.player->ridingHorse);
    EXPECT_FALSE(w.player->_getOnHorse);
    EXPECT_EQ(w.player->transform()->parent(), nullptr);
    EXPECT_TRUE(w.player->getComponent<engine::Animator>()->applyRootMotion);
    w.run(0.7);  // the mount's 1.6 s are up
    EXPECT_EQ(w.player->transform()->parent(), w.at("horse/Back"));
    EXPECT_TRUE(w.get<HorseControl>("horse")->canControll);
    EXPECT_FALSE(w.player->ridingHorse);
    w.run(1);  // and the dismount's: the collider and the heading come back
    EXPECT_TRUE(w.player->getComponent<engine::CharacterMover>()->enabled());
    EXPECT_TRUE(w.player->canRotate);
}

TEST(LocomotionPlayer, DismountingPutsTheRiderDownBesideTheHorse) {
    LocomotionWorld w;
    mount(w);
    // Longer than the mount takes, so the rider is fully seated before F, unlike in the test
    // above.
    w.run(2);
    w.tapKey("F");
    // Control of the horse and the parent are given up at once, while the collider is only checked
    // after the 1.6 seconds below.
    EXPECT_FALSE(w.get<HorseControl>("horse")->canControll);
    EXPECT_EQ(w.player->transform()->parent(), nullptr);
    const Vector3 before = w.player->transform()->position();
    w.run(1.6);
    const Vector3 after = w.player->transform()->position();
    const Vector3 point = w.at("horse/horseMountPoint")->position();
    EXPECT_LT(Vector3::distance(after, point), Vector3::distance(before, point));  // one step of the way
    EXPECT_TRUE(w.player->getComponent<engine::CharacterMover>()->enabled());
    EXPECT_FALSE(w.player->_jumpOverObstcle);
}

TEST(LocomotionPlayer, FootstepsPickFromTheArrayAndAnEmptyOnePlaysNothing) {
    LocomotionWorld w;
    auto* source = w.player->getComponent<engine::AudioSource>();
    w.player->m_FootstepSoundsGround.clear();
    // The clip serves as the probe throughout this test: a step assigns it, so one that is still
    // null means that nothing was chosen.
    source->clip = nullptr;
    w.player->footStep();  // nothing to play, and no fault
    EXPECT_EQ(source->clip, nullptr);

    auto only = w.lib.asset<engine::AudioClip>("AudioClip", "footstep_ground_2");
    // A single clip is the edge case for a random pick: there is no other to change to, so it must
    // repeat.
    w.player->m_FootstepSoundsGround = {only};
    for (int i = 0; i < 3; ++i) {
        w.player->footStep();
        EXPECT_EQ(source->clip, only);
    }

    auto water = w.lib.asset<engine::AudioClip>("AudioClip", "footstep_water_1");
    w.player->m_FootstepSoundsWater = {water, only};
    w.player->waterWalk = true;
    w.player->footStep();
    // The test does not fix which of the two clips is picked, only that the one heard ends up
    // first.
    EXPECT_EQ(w.player->m_FootstepSoundsWater[0], source->clip);  // the played clip moves to the front

    w.player->ridingHorse = true;
    source->clip = nullptr;
    w.player->footStep();
    EXPECT_EQ(source->clip, nullptr);  // a rider's steps are the horse's
}

TEST(LocomotionPlayer, FootstepsSoundOfTheGroundUnderThem) {
    LocomotionWorld w;
    auto* source = w.player->getComponent<engine::AudioSource>();
    auto grass = w.lib.asset<engine::AudioClip>("AudioClip", "footstep_ground_1");
    auto sand = w.lib.asset<engine::AudioClip>("AudioClip", "footstep_sand_1");
    auto water = w.lib.asset<engine::AudioClip>("AudioClip", "footstep_water_1");
    ASSERT_TRUE(grass && sand && water);
    w.player->m_FootstepSoundsGround = {grass};
    w.player->m_FootstepSoundsWater = {water};
    // Sand is heard below this height: -0.4 lies under -0.2 and counts as beach, while 0.0 and 3.0
    // do not. Wading takes precedence over sand, and an empty sand array falls back to the ground
    // clips.
    w.player->sandBelow = -0.2f;
    struct Case {
        const char* where;
        float y;
        bool wading, sandClips;
        std::shared_ptr<engine::AudioClip> heard;
    };
    for (const Case& c : {Case{"on the beach", -0.4f, false, true, sand},
                          Case{"on a clearing by the camp", 0.0f, false, true, grass},
                          Case{"inland", 3.0f, false, true, grass},
                          Case{"wading off the beach", -0.4f, true, true, water},
                          Case{"on the beach of a rig without sand clips", -0.4f, false, false, grass}}) {
        // All rows share one world, so each round sets the sand clips, the wading flag, the height
        // and the clip anew. No frame runs in between that could move the player.
        w.player->m_FootstepSoundsSand = c.sandClips ? std::vector{sand} : std::vector<std::shared_ptr<engine::AudioClip>>{};
        w.player->waterWalk = c.wading;
        w.player->transform()->setPosition({0, c.y, 0});
        source->clip = nullptr;
        w.player->footStep();
        EXPECT_EQ(source->clip, c.heard) << c.where;
    }
}

TEST(LocomotionPlayer, ParametersReachTheAnimationAtThePhysicsStep) {
    LocomotionWorld w;
    auto* anim = w.player->getComponent<engine::Animator>();
    w.player->tapCount = 3;
    w.player->holding = true;
    w.player->_attack = true;
    // The fields are copied to the animator in the physics step, not when they are written; two
    // frames leave time for one.
    w.rt.frame();
    w.rt.frame();
    EXPECT_EQ(anim->getInteger("SwingCount"), 3);
    EXPECT_TRUE(anim->getBool("holding"));
    EXPECT_TRUE(anim->getBool("attack"));
    // Whatever else its name promises, what is checked here is that it ends the attack at once,
    // without a frame.
    w.player->TurnOffCollider();
    EXPECT_FALSE(w.player->_attack);
}

TEST(LocomotionPlayer, EHeldAtTheDogCallsItAndOnlyAnEmptyRayHidesTheRideButton) {
    LocomotionWorld w;
    auto* dog = w.get<engine::DogController>("dog");
    w.place("dog", {0, 0, 2});
    // Shown by hand, since no horse is near. The dog then stands in the ray's way, and any hit
    // keeps the button; once the dog is moved off, the ray finds nothing and the button goes.
    w.obj("UI/Ride")->setActive(true);
    w.run(0.2);
    EXPECT_TRUE(dog->idling);  // not called without E
    EXPECT_TRUE(w.obj("UI/Ride")->activeSelf());  // a hit on something else leaves the button
    w.tapKey("E");
    EXPECT_FALSE(dog->idling);
    w.place("dog", {-30, 0, -30});
    w.rt.frame();
    w.rt.frame();
    EXPECT_FALSE(w.obj("UI/Ride")->activeSelf());
}

TEST(LocomotionPlayer, TheVaultClipCarriesThePlayerOverTheWallAndLands) {
    LocomotionWorld w;
    w.obj("Wall")->setActive(true);
    auto* anim = w.player->getComponent<engine::Animator>();
    stick(1, 0);
    // Shows first that the wall really blocks a walker, so that getting beyond it later can only
    // be the vault's doing.
    w.run(1);
    const float blocked = w.player->transform()->position().z;
    EXPECT_LT(blocked, 1.0f);  // walking into the wall stops at it
    // The stick is centred before the jump, so the way across comes from the vault clip and not
    // from walking.
    stick(0, 0);
    w.rt.frame();
    Input::setButton("Jump", true);
    w.rt.frame();
    Input::setButton("Jump", false);
    w.run(0.1);
    EXPECT_EQ(anim->currentState(), "Vault");
    EXPECT_FALSE(w.player->getComponent<engine::CharacterMover>()->enabled());  // through the wall, not into it
    // Long enough for the clip to end, which is when the collider and turning come back and the
    // landing sound is set.
    w.run(1.2);
    EXPECT_GT(w.player->transform()->position().z, 1.6f);  // beyond the wall's far face
    EXPECT_TRUE(w.player->getComponent<engine::CharacterMover>()->enabled());
    EXPECT_TRUE(w.player->canRotate);
    EXPECT_EQ(w.player->getComponent<engine::AudioSource>()->clip->name, "player_landing");
}

TEST(LocomotionPlayer, AHorseWithoutAMountPointRefusesTheRideWithAnError) {
    LocomotionWorld w;
    // The mount point is looked up by its child's name, so renaming it is enough to make the horse
    // unrideable.
    w.obj("horse/horseMountPoint")->name = "stirrup";
    w.place("horse", {0, 0, 2.5f});
    w.rt.frame();
    w.player->Horse_Ride_();
    // Emptied just before the frame that handles the request, so the last line read below comes
    // from the refusal.
    engine::Log::clearLines();
    w.rt.frame();
    EXPECT_FALSE(w.player->ridingHorse);
    EXPECT_FALSE(w.player->Horse_Rifde_Bool);
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_NE(engine::Log::lines().back().find("horse: a horse needs a child named horseMountPoint"), std::string::npos);
    w.rt.frame();
    // A refused ride must leave nothing half done: the request is dropped and the collider is
    // still on a frame later.
    EXPECT_TRUE(w.get<engine::CharacterMover>("Player")->enabled());
}
