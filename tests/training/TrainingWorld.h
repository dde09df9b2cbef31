// A small training world: an in-memory preference store, a content library with a click and
// eight skies, a runtime whose scene loads are recorded (each load brings up an empty scene of
// that name), and a compact training scene with the controller, its panels and three
// objective objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/support/LiveScene.h"

namespace training_test {

// The starting states matter to the tests. The panels, the HUD, the player and its camera start
// inactive, so seeing one active means the code switched it on. Objectives One and Three are on
// and Two is off, the label reads "?" and the vehicle stands away from the start points, so an
// untouched value can be told from a chosen one. Object references are slash-separated paths from
// the root, so renaming an object means changing the references and the tests' paths too.
inline const char* const kTrainingScene = R"({"objects": [
  {"name": "Controller", "components": [
    {"class": "AudioSource"},
    {"class": "GameController", "PauseDialogue": "UI/Pause", "ObjectiveDialouge": "UI/Dialog",
     "FailDialouge": "UI/Fail", "Toturial": "UI/Tutorial", "Left": "UI/General/Left", "Right": "UI/General/Right",
     "Race": "UI/General/Race", "Brack": "UI/General/Brack", "Timeee": "UI/General/Timeee",
     "GeneralCAnvas": "UI/General", "ClickSound": "click", "Player_": "Player", "Player_Cam": "PlayerCam",
     "Fade_Obj": "UI/Fade"}]},
  {"name": "Objectives", "components": [
    {"class": "LevelObjectivesManager", "Level_Objectives": ["Objectives/One", "Objectives/Two", "Objectives/Three"],
     "skyboxes": ["sky0", "sky1", "sky2", "sky3", "sky4", "sky5", "sky6", "sky7"], "suv": "Suv",
     "suvPositions": ["Starts/P0", "Starts/P1", "Starts/P2", "Starts/P3", "Starts/P4", "Starts/P5"],
     "LevelNoText": "UI/LevelNo"}],
   "children": [{"name": "One"}, {"name": "Two", "active": false}, {"name": "Three"}]},
  {"name": "Suv", "position": [1, 2, 3]},
  {"name": "Starts", "children": [
    {"name": "P0", "position": [10, 0, 0]}, {"name": "P1", "position": [11, 0, 0]}, {"name": "P2", "position": [12, 0, 0]},
    {"name": "P3", "position": [13, 0, 0]}, {"name": "P4", "position": [14, 0, 0]},
    {"name": "P5", "position": [15, 0, 5], "rotation": [0, 45, 0]}]},
  {"name": "UI", "children": [
    {"name": "LevelNo", "components": [{"class": "Text", "text": "?"}]},
    {"name": "General", "active": false, "children": [
      {"name": "Left"}, {"name": "Right"}, {"name": "Race"}, {"name": "Brack"},
      {"name": "Timeee", "components": [{"class": "Text"}, {"class": "Timer"}]}]},
    {"name": "Pause", "active": false},
    {"name": "Dialog", "active": false, "children": [
      {"name": "Panel", "children": [
        {"name": "Title", "components": [{"class": "Text", "text": "TRAINING"}]},
        {"name": "Message", "components": [{"class": "Text", "text": "Reach the flag"}]}]},
      {"name": "Ok"}]},
    {"name": "Fail", "active": false, "children": [
      {"name": "Label", "components": [{"class": "Text", "text": "Mission Failed!!!"}]}]},
    {"name": "Tutorial", "active": false},
    {"name": "Fade", "active": false, "components": [{"class": "ClipPlayer", "clip": "fadeAnimation",
      "clips": ["fadeAnimation"], "playAutomatically": false}]}]},
  {"name": "Player", "active": false, "tag": "Player"},
  {"name": "PlayerCam", "active": false}
]})";

// One world is meant to be current at a time: the constructor points the engine's current store
// and library at this object's members, and the destructor clears those pointers again.
// Preferences a scene reads on start must therefore be written after construction and before
// load().
class TrainingWorld {
public:
    engine::PreferenceStore prefs;
    engine::Runtime rt;
    // The folder does not exist, so the content is just what the constructor adds by hand.
    engine::ContentLibrary lib{"/nonexistent-content"};
    std::vector<std::string> loads;  // every scene the game asked to load, in order

    TrainingWorld() {
        engine::PreferenceStore::setCurrent(&prefs);
        engine::ContentLibrary::setCurrent(&lib);
        addAsset<engine::AudioClip>("AudioClip", "click");
        addAsset<engine::AnimationClip>("AnimationClip", "fadeAnimation");
        for (int i = 0; i < 8; ++i) addAsset<engine::Material>("Material", "sky" + std::to_string(i));
        // Order matters: ReloadLvl picks scenes by their place in this list, so an entry inserted
        // at the front would shift the scene behind each number key.
        rt.setBuildList({"Boot", "Home", "ModeSelection", "LevelSelection_Survival", "LevelSelection_Training",
                         "LevelSelection_Driving", "GamePlay_Train", "LevelEnd"});
        // Returning an empty scene ends the game code of the old one, so a test can run on after a
        // load without further loads being asked for.
        rt.setLoader([this](const std::string& name, std::string&) {
            loads.push_back(name);
            return std::make_unique<engine::Scene>(name);
        });
        // The log is shared by the whole process. Clearing it here keeps logged() from matching
        // lines of an earlier world.
        engine::Log::clearLines();
    }
    // Runs before the members are destroyed, so the engine is not left pointing at a dead store or
    // library.
    ~TrainingWorld() {
        engine::ContentLibrary::setCurrent(nullptr);
        engine::PreferenceStore::setCurrent(nullptr);
    }
    // The loader holds this object's address and so does the engine's current store, so a copy
    // would record its loads in the original.
    TrainingWorld(const TrainingWorld&) = delete;
    TrainingWorld& operator=(const TrainingWorld&) = delete;

    // Builds the scene from JSON, makes it the live one and runs its first frame.
    void load(const std::string& json = kTrainingScene, const std::string& name = "GamePlay_Train") {
        // The loader set in the constructor is for scenes the game asks for; this call does not
        // add to `loads`.
        live_scene::load(rt, lib, name, json);
    }

    [[nodiscard]] engine::GameObject* obj(const std::string& path) { return live_scene::object(rt, path); }
    template <class T>
    [[nodiscard]] T* get(const std::string& path) {
        return live_scene::component<T>(rt, path);
    }
    [[nodiscard]] bool shown(const std::string& path) {
        engine::GameObject* o = obj(path);
        // Looks at the object's own flag and ignores its parents: "UI/General/Left" counts as
        // shown while "UI/General" is still off. A path that finds no object gives false too, so a
        // check for false does not prove the object exists.
        return o && o->activeSelf();
    }
    // Runs frames for `seconds` of unscaled time (the headless 1/60 s frames).
    void run(double seconds) { rt.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Matches a part of a line, so a short text such as "2" is also found inside a longer message.
    [[nodiscard]] static bool logged(const std::string& part) {
        for (const auto& l : engine::Log::lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    template <class T>
    void addAsset(const char* type, const std::string& name) {
        // The type text must be the name under which the engine looks the asset up, since T alone
        // does not reach the library's index.
        auto a = std::make_shared<T>();
        a->name = name;
        lib.addAsset(type, a);
    }
};

}  // namespace training_test
