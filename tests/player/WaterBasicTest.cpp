/*
 * Checks a pond in two ways: how the player's presence in its trigger switches the footsteps and
 * moves the splash, and how the water material's wave offset follows game time. The wading test
 * teleports objects and then lets frames pass, because entry and exit are noticed by the running
 * world. Footsteps are fired by hand and judged by the clip left on the player's AudioSource.
 */
#include "player/WaterBasic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "tests/player/LocomotionWorld.h"

using engine::Vector3;
using player_test::LocomotionWorld;

namespace {
const char* const kPondScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"class": "Camera"}, {"class": "AudioSource"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "size": [100, 1, 100]}]},
  {"name": "Player", "tag": "Player", "components": [
     {"class": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
     {"class": "Animator", "controller": "PlayerLocomotion", "applyRootMotion": true},
     {"class": "AudioSource"},
     {"class": "LocomotionPlayer", "DoorBtn": "Door", "SwimUpBtn": "SwimUp",
      "m_FootstepSoundsGround": ["footstep_ground_1"], "m_FootstepSoundsWater": ["footstep_water_1"]}]},
  {"name": "Door", "active": false}, {"name": "SwimUp", "active": false},
  {"name": "Pond", "position": [20, 0.2, 0], "components": [
     {"class": "BoxCollider", "isTrigger": true, "size": [6, 0.6, 6]},
     {"class": "MeshRenderer", "materials": ["Survival_Water"]},
     {"class": "WaterBasic", "player": "Player", "WaterLevel": 0.25, "playerScipt": "Player:LocomotionPlayer",
      "splashParticle": "Splash"}]},
  {"name": "Splash"},
  {"name": "Stranger", "position": [30, 0, 30], "components": [{"class": "BoxCollider"}]}
]})";
}  // namespace

TEST(WaterBasic, WadingSwitchesTheFootstepsAndTheSplashFollows) {
    LocomotionWorld w(kPondScene);
    auto* pond = w.get<WaterBasic>("Pond");
    w.place("Player", {19, 0.05f, 1});
    w.rt.frame();
    w.rt.frame();
    EXPECT_TRUE(pond->splash);
    EXPECT_TRUE(w.player->waterWalk);
    w.place("Player", {21, 0.05f, -1});
    w.rt.frame();
    // The splash takes x and z from the player but its height from WaterLevel, hence 0.25 and not
    // the player's 0.05.
    EXPECT_EQ(w.at("Splash")->position(), Vector3(21, 0.25f, -1));
    w.player->footStep();
    EXPECT_EQ(w.get<engine::AudioSource>("Player")->clip->name, "footstep_water_1");

    w.place("Stranger", {20, 0.2f, 0});  // only the player wades
    w.rt.frame();
    // Leaving matters as much as entering: the stranger's exit must not clear the flag that the
    // player's presence has set.
    w.place("Stranger", {30, 0, 30});
    w.rt.frame();
    EXPECT_TRUE(w.player->waterWalk);

    w.place("Player", {0, 0.05f, 0});
    w.rt.frame();
    w.rt.frame();
    EXPECT_FALSE(pond->splash);
    EXPECT_FALSE(w.player->waterWalk);
    w.player->footStep();
    EXPECT_EQ(w.get<engine::AudioSource>("Player")->clip->name, "footstep_ground_1");
}

TEST(WaterBasic, WavesDriftWithGameTimeWrappedIntoOne) {
    LocomotionWorld w(kPondScene);
    auto material = w.get<engine::Renderer>("Pond")->sharedMaterial();
    // Each component drifts by speed * scale / 20 a second; for x that is 19 * 0.1 / 20 = 0.095.
    material->setVector("WaveSpeed", {19, 9, -16, -7});
    material->setFloat("_WaveScale", 0.1f);
    w.run(1);
    const float t = engine::Time::time() / 20.0f;
    const engine::Vector4 offset = material->getVector("_WaveOffset");
    const float raw[4] = {1.9f * t, 0.9f * t, -1.6f * t, -0.7f * t};
    for (int i = 0; i < 4; ++i) {
        // Subtracting the floor also wraps negative drift into 0 to 1. After one second t is 0.05,
        // the third component is -1.6 * 0.05 = -0.08, its floor is -1, and the offset becomes
        // 0.92.
        EXPECT_NEAR(offset[i], raw[i] - std::floor(raw[i]), 1e-4f) << i;
        EXPECT_GE(offset[i], 0);
        EXPECT_LT(offset[i], 1);
    }
}
