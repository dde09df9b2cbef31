// The small player helpers: the move sounds, the swim stroke, the map markers and the sway.
#include <gtest/gtest.h>

#include "engine/audio/AudioLog.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/AnimationSounds.h"
#include "player/AudioManager.h"
#include "player/CamMove.h"
#include "player/JoyHelper.h"
#include "player/cameraFollow.h"
#include "player/PlayerMap.h"
#include "tests/player/LocomotionWorld.h"

using player_test::LocomotionWorld;

// The waits overlap without replacing one another. The jump asked for second, with 0.2 s, is heard
// by 0.3 s, and the first, with 0.5 s, by 0.6 s, so the count goes 0, 1, 2. A delay of 0 is heard
// within the first 0.1 s.
TEST(AudioManager, EachCallWaitsItsOwnDelayThenPlaysOnTheCamera) {
    LocomotionWorld w;
    auto* sounds = w.get<AudioManager>("Player");
    // The audio log is shared, so sounds from earlier tests or from loading this scene must be
    // dropped before counting.
    engine::AudioLog::clear();
    sounds->JumpAudio(0.5f);
    sounds->JumpAudio(0.2f);
    sounds->ActionAudio(0);
    w.run(0.1);
    EXPECT_EQ(engine::AudioLog::playedCount("player_action"), 1);
    EXPECT_EQ(engine::AudioLog::playedCount("player_jump"), 0);
    w.run(0.2);
    EXPECT_EQ(engine::AudioLog::playedCount("player_jump"), 1);
    w.run(0.3);
    EXPECT_EQ(engine::AudioLog::playedCount("player_jump"), 2);

    sounds->main_Cam = nullptr;  // without the camera the wait runs out silently
    sounds->SprintAudio(0.1f);
    w.run(0.3);
    EXPECT_EQ(engine::AudioLog::playedCount("player_sprint"), 0);
}

// SwimSound plays during the call itself, with no frame needed in between. With no clip set the
// call adds nothing, so the count stays at 1.
TEST(AnimationSounds, TheStrokePlaysThroughTheMainCamera) {
    LocomotionWorld w;
    engine::AudioLog::clear();
    auto* stroke = w.get<AnimationSounds>("Player");
    stroke->SwimSound();
    EXPECT_EQ(engine::AudioLog::playedCount("swim_stroke"), 1);
    stroke->audio_ = nullptr;
    stroke->SwimSound();
    EXPECT_EQ(engine::AudioLog::playedCount("swim_stroke"), 1);
}

namespace {
// References such as Map/Me:Image name an object path and then the component on it. The goal in
// the world and its marker share the name Goal and differ by path alone. The quest target is left
// unset on purpose, since the first check needs that state, and this Player has no
// LocomotionPlayer, so the world's player pointer is null here.
const char* const kMapScene = R"({"objects": [
  {"name": "Player", "tag": "Player", "position": [12, 0, -7]},
  {"name": "Goal", "position": [30, 0, 40]},
  {"name": "Map", "components": [{"class": "PlayerMap", "PlayerSprite": "Map/Me:Image", "QuestTargetSprite": "Map/Goal:Image"}],
   "children": [
     {"name": "Me", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
     {"name": "Goal", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]}
]})";
}  // namespace

TEST(PlayerMap, MarkersStandAtWorldXAndZAndAHiddenGoalHidesItsMarker) {
    LocomotionWorld w(kMapScene);
    auto* map = w.get<PlayerMap>("Map");
    auto* goal = w.get<engine::Image>("Map/Goal");
    EXPECT_FALSE(goal->enabled());  // unset quest target
    // The constructor's frame has already placed the marker. World x and z become the marker's x
    // and y, and height is dropped: (12, 0, -7) gives (12, -7).
    EXPECT_EQ(w.get<engine::RectTransform>("Map/Me")->anchoredPosition, engine::Vector2(12, -7));
    map->questTarget = w.obj("Goal");
    w.rt.frame();
    EXPECT_TRUE(goal->enabled());
    EXPECT_EQ(w.get<engine::RectTransform>("Map/Goal")->anchoredPosition, engine::Vector2(30, 40));
    // The quest target is still set here; its object being inactive is enough to hide the marker.
    w.obj("Goal")->setActive(false);
    w.rt.frame();
    EXPECT_FALSE(goal->enabled());
    w.place("Player", {-3, 0, 8});
    w.rt.frame();
    EXPECT_FLOAT_EQ(map->PlayerX, -3);
    // PlayerY holds the world z, not the height, which is 0 here.
    EXPECT_FLOAT_EQ(map->PlayerY, 8);
}

// The speed of 1.5707964 radians per second is a quarter wave each second, so after 1 s yaw is 30
// + 5 = 35 and height is 4 + 0.5 = 4.5. Pitch and x have no sway and must keep their rest values.
TEST(CamMove, YawAndHeightSwayAroundTheRestPose) {
    LocomotionWorld w(R"({"objects": [{"name": "Cam", "position": [1, 4, 2], "rotation": [10, 30, 0], "components": [
        {"class": "CamMove", "mRotSinAmp": 5, "mRotSinSpeed": 1.5707964, "mPosSinAmp": 0.5, "mPosSinSpeed": 1.5707964}]}]})");
    // This is 59 frames; the one run by the constructor makes it 60.
    w.run(1.0 - 1.0 / 60);  // a quarter wave: the sine at its peak
    const engine::Transform* t = w.at("Cam");
    EXPECT_NEAR(t->eulerAngles().y, 35, 0.01f);
    EXPECT_NEAR(t->eulerAngles().x, 10, 0.01f);
    EXPECT_NEAR(t->position().y, 4.5f, 1e-3f);
    EXPECT_NEAR(t->position().x, 1, 1e-5f);
}

TEST(cameraFollow, DriftsBehindAndAboveItsTargetAndTurnsToIt) {
    LocomotionWorld w(R"({"objects": [
      {"name": "Target", "position": [0, 0, 10], "rotation": [0, 90, 0]},
      {"name": "Cam", "components": [{"class": "cameraFollow", "target": "Target"}]}]})");
    // The camera starts at the origin and eases towards its place, so it is given 3 s to come
    // within 0.01 of it.
    w.run(3);
    const engine::Transform* cam = w.at("Cam");
    // Behind a target facing +x is towards -x; 3 up.
    EXPECT_NEAR(engine::Vector3::distance(cam->position(), {-3, 3, 10}), 0, 0.01f);
    const engine::Vector3 toTarget = (engine::Vector3(0, 0, 10) - cam->position()).normalized();
    // A dot product above 0.999 means the camera looks within about 2.6 degrees of the target.
    EXPECT_GT(engine::Vector3::dot(cam->forward(), toTarget), 0.999f);
    // With followBehind off the camera's place moves to the other side, from x -3 to x 3, at the
    // same height. Turning smoothing off as well selects the rotation whose up vector is checked
    // below.
    w.get<cameraFollow>("Cam")->followBehind = false;
    w.get<cameraFollow>("Cam")->smoothRotation = false;
    w.run(3);
    EXPECT_NEAR(engine::Vector3::distance(cam->position(), {3, 3, 10}), 0, 0.01f);
    EXPECT_LT(cam->up().y, 0);  // looking at it head over heels: the target's down is up
}

// The two walkers have the same components and differ in name and starting side, so the name is
// what lets the soldier show the hint. The civilian goes in first and stays there, which shows
// that an occupied trigger alone is not enough.
TEST(JoyHelper, ASoldierWalkingInShowsTheHint) {
    LocomotionWorld w(R"({"objects": [
      {"name": "Spot", "components": [{"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                      {"class": "JoyHelper", "joyhelper": "Hint"}]},
      {"name": "Hint", "active": false},
      {"name": "Soldier", "position": [10, 0, 0], "components": [{"class": "BoxCollider"}]},
      {"name": "Civilian", "position": [-10, 0, 0], "components": [{"class": "BoxCollider"}]}]})");
    w.place("Civilian", {0, 0, 0});
    w.rt.frame();
    EXPECT_FALSE(w.obj("Hint")->activeSelf());
    w.place("Soldier", {0.5f, 0, 0});
    w.rt.frame();
    EXPECT_TRUE(w.obj("Hint")->activeSelf());
    // The line is the last one logged, so nothing may log after the soldier enters.
    EXPECT_EQ(engine::Log::lines().back(), "hiii");
}
