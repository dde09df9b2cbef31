// A small world for the locomotion, horse and camera tests: the game's own clips and state machines (from the
// content folder), a floor, a camera looking north, the survivor with its buttons, a horse
// with its mount point, back bone and saddle, a doorway and two deep waters (one surfacing at 8,
// one at 2) off to the side. Objects a test does not need stay out of the way.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "player/LocomotionPlayer.h"
#include "tests/support/LiveScene.h"

namespace player_test {

inline const char* const kPlayerScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -6], "components": [
     {"class": "Camera"}, {"class": "AudioSource"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Player", "tag": "Player", "layer": 8, "components": [
     {"class": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
     {"class": "Animator", "controller": "PlayerLocomotion", "applyRootMotion": true},
     {"class": "AudioSource"},
     {"class": "LocomotionPlayer", "gravity": 2, "DoorBtn": "UI/Door", "HorseBtn": "UI/Ride", "SwimUpBtn": "UI/SwimUp",
      "m_FootstepSoundsGround": ["footstep_ground_1", "footstep_ground_2", "footstep_ground_3"],
      "landingSound": "player_landing"},
     {"class": "AudioManager", "main_Cam": "Camera", "JumpSound": "player_jump", "actionSound": "player_action",
      "sprintSound": "player_sprint", "DeathSound": "player_death"},
     {"class": "AnimationSounds", "audio_": "swim_stroke"}],
   "children": [{"name": "CamTarget", "position": [0, 1.6, 0]},
                {"name": "player_map_icon", "components": [{"class": "MapMarker", "icon": "player"}]}]},
  {"name": "UI", "children": [
     {"name": "Door", "active": false}, {"name": "Ride", "active": false}, {"name": "SwimUp", "active": false}]},
  {"name": "horse", "position": [60, 0, 0], "components": [
     {"class": "CharacterMover", "radius": 0.6, "height": 1.8, "center": [0, 0.9, 0]},
     {"class": "Animator", "controller": "HorseLocomotion"},
     {"class": "HorseControl", "backBone": "horse/Back", "horseSaddle": "horse/Back/Saddle", "player_": "Player"},
     {"class": "TriggerChecking", "NextTarget": "Checkpoint"}],
   "children": [
     {"name": "horseMountPoint", "position": [-1.2, 0, 0], "rotation": [0, 90, 0]},
     {"name": "Back", "position": [0, 1.4, 0], "children": [{"name": "Saddle", "rotation": [0, 30, 0]}]},
     {"name": "horse_map_icon", "components": [{"class": "MapMarker", "icon": "horse"}]}]},
  {"name": "Checkpoint", "active": false, "position": [60, 0, 30], "components": [
     {"class": "BoxCollider", "isTrigger": true, "size": [4, 4, 4], "center": [0, 2, 0]},
     {"class": "TriggerChecking", "NextTarget": "Checkpoint2"}], "children": [{"name": "Flag"}]},
  {"name": "Checkpoint2", "active": false, "position": [60, 0, 60]},
  {"name": "Doorway", "tag": "doorway", "position": [-60, 1, 0], "components": [
     {"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
     {"class": "DoorControl", "teleportTo": "Far", "AmbIntens": 0.3, "ReflIntens": 0.2, "NExtObj": "Beyond"}]},
  {"name": "Far", "position": [-60, 0, 100], "rotation": [0, 180, 0]},
  {"name": "Beyond", "active": false},
  {"name": "Deep", "tag": "underWater", "position": [0, 4, 150], "components": [
     {"class": "BoxCollider", "isTrigger": true, "size": [40, 10, 40]}]},
  {"name": "Pool", "tag": "underWater", "position": [0, 0, -150], "components": [
     {"class": "BoxCollider", "isTrigger": true, "size": [40, 5, 40]},
     {"class": "UnderWaterVolume", "surfaceHeight": 2}]},
  {"name": "dog", "position": [-30, 0, -30], "components": [
     {"class": "BoxCollider", "size": [0.6, 1.4, 1.2], "center": [0, 0.7, 0]},
     {"class": "DogController"}, {"class": "AnimalSounds"}]},
  {"name": "Wall", "tag": "wall", "active": false, "position": [0, 1, 1.2], "components": [
     {"class": "BoxCollider", "size": [4, 2, 0.4]}]}
]})";

// Keep one world alive at a time: the constructor makes its stores the current ones for the whole
// process, and the destructor sets them to null instead of putting back an earlier world's.
class LocomotionWorld {
public:
    // Members are destroyed in reverse order, so the preferences outlive the runtime and its
    // scene.
    engine::PreferenceStore prefs;
    engine::Runtime rt;
    engine::ContentLibrary lib{TENDAYS_CONTENT_DIR};
    // Owned by the scene, not by this class. It stays null when the scene fails to load or has no
    // LocomotionPlayer on an object at path Player, as with the map scene in the helper tests.
    LocomotionPlayer* player = nullptr;

    // Both stores become current before the scene text is loaded, so loading and the first frame
    // already work with this world's content and preferences.
    explicit LocomotionWorld(const char* json = kPlayerScene) {
        engine::PreferenceStore::setCurrent(&prefs);
        engine::ContentLibrary::setCurrent(&lib);
        // The log is shared between tests, so it is emptied here; a test that reads the last line
        // then finds one from its own world.
        engine::Log::clearLines();
        std::string error;
        auto scene = lib.loadSceneText("PlayerTest", json, "fixture.json", error);
        EXPECT_TRUE(scene) << error;
        // A constructor cannot use the ASSERT macros, because they return a value-less result from
        // the function, so a failed load is reported by EXPECT and left here with player still
        // null.
        if (!scene) return;
        rt.setScene(std::move(scene));
        // This frame counts towards game time: a test that needs exactly 60 frames from the start
        // runs 59 more.
        rt.frame();  // first frames: components take what they need
        if (engine::GameObject* p = rt.scene().findByPath("Player")) player = p->getComponent<LocomotionPlayer>();
    }
    // The current pointers are cleared in the body, before the members they point to are
    // destroyed, so nothing can reach a dead store through them.
    ~LocomotionWorld() {
        engine::ContentLibrary::setCurrent(nullptr);
        engine::PreferenceStore::setCurrent(nullptr);
    }

    [[nodiscard]] engine::GameObject* obj(const std::string& path) { return live_scene::object(rt, path); }
    template <class T>
    [[nodiscard]] T* get(const std::string& path) {
        return live_scene::component<T>(rt, path);
    }
    // The result of obj() is dereferenced directly, so the path must name an object in the scene.
    [[nodiscard]] engine::Transform* at(const std::string& path) { return obj(path)->transform(); }
    // Puts an object (through its character mover if it has one) at a world position.
    void place(const std::string& path, engine::Vector3 p) {
        // In the default scene the player and the horse have a mover and are warped, while the
        // wall and the dog get their transform set. No frame runs here, so triggers and cameras
        // react when the caller next steps the world.
        engine::GameObject* o = obj(path);
        if (auto* mover = o->getComponent<engine::CharacterMover>()) mover->warp(p);
        else o->transform()->setPosition(p);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
    // number does not lose one: 0.1 s is 6 frames and 0.55 s is 33.
    void run(double seconds) { rt.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Holds a key down for one frame, as a quick press does.
    void tapKey(const char* key) {
        // The key is down during the single frame between the two calls. The release is set after
        // it, so components can see the key up from the caller's next frame.
        engine::Input::setKey(key, true);
        rt.frame();
        engine::Input::setKey(key, false);
    }
};

}  // namespace player_test
