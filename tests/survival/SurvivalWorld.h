// A small survival world for the survival tests: an in-memory preference store, a content
// library with the clips the fixtures name, a runtime whose scene loads are recorded (each
// load brings up an empty scene of that name), and a compact scene with the controller, its
// canvases and dialogs, the player and a level manager with two missions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

namespace survival_test {

// The controller's scene: the controller object is active, so it greets on the first frame.
// Mission 1 is an objective point; mission 2 holds a woods step chained to a deer step.
inline const char* const kControllerScene = R"({"objects": [
  {"name": "Controller", "components": [
    {"class": "AudioSource"},
    {"class": "GameController_sur", "MainCanves": "UI/Main", "SwimmerCanvas": "UI/Swimmer",
     "GeneralCanves": "UI/General", "PauseDialogue": "UI/Pause", "ObjectiveDialouge": "UI/Dialog",
     "ObjectiveDialouge_Text": "UI/Dialog/Panel/Objective", "ObjectiveDialouge_No": "UI/Dialog/Panel/Day",
     "ObjectiveStrip": "UI/Strip", "FailDialouge": "UI/Fail", "Toturial": "UI/Tutorial",
     "Timeee": "UI/General/Timeee", "ClickSound": "click", "Fade_Obj": "UI/Fade",
     "Player_Health_Slider": "UI/General/Health", "Player_": "Player", "RafterPlayer_": "Rafter",
     "cut_Btn": "UI/Main/Cut", "GliderBtn": "UI/Main/Glider", "SkipBtn": "UI/Skip",
     "YesSir_Sound": "yessir", "PlayerDie_Sound": "playerdie", "MiniMap_": "UI/MiniMap",
     "map_controller": "UI/MapController", "player_tree_Chop_script": "Player",
     "DuplicatePlayer": "Duplicate", "AnimationCam": "StoryCam", "JoyStickObj": "UI/Main/Stick",
     "JoyStickObj_place": "UI/Main/StickHome", "BloodAnim": "UI/Blood", "Small_Strip_Top": "UI/General/Top",
     "Waters": ["Water"], "DieBody": "DieBody"}]},
  {"name": "UI", "children": [
    {"name": "Main", "active": false, "children": [
      {"name": "Stick", "position": [30, 0, 0], "components": [{"class": "Joystick"}]},
      {"name": "StickHome"}, {"name": "Cut"}, {"name": "Glider", "active": false}]},
    {"name": "Swimmer", "active": false},
    {"name": "General", "active": false, "children": [
      {"name": "Health", "components": [{"class": "Slider", "value": 1}]},
      {"name": "Timeee", "components": [{"class": "Text"}, {"class": "Timer", "game_contr_": "Controller"}]},
      {"name": "Top", "components": [{"class": "Text"}]}]},
    {"name": "Pause", "active": false},
    {"name": "Dialog", "active": false, "children": [
      {"name": "Panel", "children": [
        {"name": "Day", "components": [{"class": "Text"}]},
        {"name": "Objective", "components": [{"class": "Text", "text": "as configured"}]}]},
      {"name": "Ok"}]},
    {"name": "Strip", "active": false, "children": [{"name": "Label", "components": [{"class": "Text"}]}]},
    {"name": "Fail", "active": false, "children": [
      {"name": "Label", "components": [{"class": "Text", "text": "Mission Failed!!!"}]}]},
    {"name": "Tutorial", "active": false},
    {"name": "Skip"},
    {"name": "MiniMap", "active": false},
    {"name": "MapController", "active": false, "components": [{"class": "MiniMap", "targets": [{"name": "chrt", "target": "Player"}, {"name": "raft", "target": "Rafter"}]}]},
    {"name": "Fade", "active": false, "components": [{"class": "ClipPlayer", "clip": "fadeAnimation",
      "clips": ["fadeAnimation"], "playAutomatically": false}]},
    {"name": "Blood", "active": false, "components": [{"class": "ClipPlayer", "clip": "blood", "playAutomatically": false}]}]},
  {"name": "Player", "tag": "Player", "layer": 8, "position": [4, 0, 2], "rotation": [0, 90, 0],
   "components": [{"class": "Animator"}, {"class": "treeChoping"}]},
  {"name": "Rafter", "active": false, "components": [{"class": "Animator"}]},
  {"name": "DieBody", "active": false},
  {"name": "Duplicate", "active": false},
  {"name": "StoryCam", "active": false},
  {"name": "Water", "components": [{"class": "WaterBasic", "enabled": false}]},
  {"name": "Manager", "components": [{"class": "SurvivalLevelsManager", "game_Controller": "Controller",
      "AllLevels": ["Manager/Level1", "Manager/Level2"], "Sharks": "Sharks", "GeneralBorders": "Borders",
      "Dangeon": "Cave", "WoodsIocn": "HUD/Woods", "DeerIocn": "HUD/Deer", "Player_Axe": "HUD/Axe",
      "QuestBg": "HUD/Quest", "Total_Woods_t": "HUD/WoodsTotal", "Target_Woods_t": "HUD/WoodsTarget",
      "Total_DeerHunt_t": "HUD/DeerTotal", "Target_DeerHunt_t": "HUD/DeerTarget", "Deer1": "Gazelle_1",
      "Deer2": "Gazelle_2", "icon_Pos": ["HUD/Slot1", "HUD/Slot2", "HUD/Slot3", "HUD/Slot4"],
      "StonesIocn": "HUD/Stones", "Total_Stones_t": "HUD/StonesTotal", "Target_Stones_t": "HUD/StonesTarget",
      "Indicator_Stones": "HUD/StonesIndicator", "Woods_Require": "HUD/NeedWood", "Stones_Require": "HUD/NeedStone",
      "hut1": "Sites/Hut", "stove1": "Sites/Stove"}],
   "children": [
    {"name": "Level1", "active": false, "children": [
      {"name": "CavePoint", "components": [{"class": "GeneralObjectivePoint", "game_Controller": "Controller"},
        {"class": "BoxCollider", "isTrigger": true}]},
      {"name": "GliderPickUp", "components": [{"class": "ObjectiveTrigger"}, {"class": "MeshRenderer"}],
       "children": [{"name": "Glider"}, {"name": "GliderMarker"}]}]},
    {"name": "Level2", "active": false, "children": [
      {"name": "Woods", "components": [{"class": "Levels_Objectives", "game_Controller": "Controller",
        "IsWoods_Target": true, "Target_Woods": 2, "Icon_Position_1": "woods", "isNextObjective": "Manager/Level2/Deer"}]},
      {"name": "Deer", "active": false, "components": [{"class": "Levels_Objectives", "game_Controller": "Controller",
        "IsDeerHunt_Target": true, "Target_Deer": 2, "Icon_Position_2": "deer"}]}]}]},
  {"name": "HUD", "children": [
    {"name": "Woods", "active": false}, {"name": "Deer", "active": false}, {"name": "Axe", "active": false},
    {"name": "Quest", "active": false}, {"name": "Stones", "active": false},
    {"name": "StonesIndicator", "active": false}, {"name": "NeedWood", "active": false}, {"name": "NeedStone", "active": false},
    {"name": "StonesTotal", "components": [{"class": "Text"}]}, {"name": "StonesTarget", "components": [{"class": "Text"}]},
    {"name": "WoodsTotal", "components": [{"class": "Text"}]}, {"name": "WoodsTarget", "components": [{"class": "Text"}]},
    {"name": "DeerTotal", "components": [{"class": "Text"}]}, {"name": "DeerTarget", "components": [{"class": "Text"}]},
    {"name": "Slot1", "position": [1, 0, 0]}, {"name": "Slot2", "position": [2, 0, 0]},
    {"name": "Slot3", "position": [3, 0, 0]}, {"name": "Slot4", "position": [4, 0, 0]}]},
  {"name": "Sharks", "active": false}, {"name": "Borders", "active": false}, {"name": "Cave", "active": false},
  {"name": "Gazelle_1", "active": false}, {"name": "Gazelle_2", "active": false},
  {"name": "Sites", "children": [
    {"name": "Hut", "active": false, "components": [{"class": "Huts", "isHutBuild": true},
      {"class": "SphereCollider", "isTrigger": true}, {"class": "MeshRenderer"}],
     "children": [{"name": "Roof", "active": false}, {"name": "mapMarker"}]},
    {"name": "Stove", "active": false, "components": [{"class": "Huts"}, {"class": "BoxCollider", "isTrigger": true}],
     "children": [{"name": "Fire", "active": false}]}]},
  {"name": "Story", "children": [
    {"name": "Line", "components": [{"class": "Text"}, {"class": "NextBtnEnabler", "NextBtn": "Story/Next"}]},
    {"name": "Next", "active": false, "components": [{"class": "Image", "enabled": false},
      {"class": "Button", "enabled": false}]}]},
  {"name": "Visitor", "tag": "Player", "position": [100, 0, 100], "components": [{"class": "BoxCollider"}]},
  {"name": "Stranger", "position": [-100, 0, 100], "components": [{"class": "BoxCollider"}]}
]})";

// A fixture scene with more root objects (JSON objects separated by commas) after its own.
inline std::string withObjects(const std::string& scene, const std::string& objects) {
    std::string s = scene;
    // Finds the end of the top-level list, where a newline is followed by the closing brackets,
    // and puts the new objects before it with a comma to join them. In the controller's scene they
    // land after Stranger. The scene has to end in just this way, or rfind finds nothing and
    // insert throws std::out_of_range; objects must hold at least one object, or a bare comma is
    // left.
    s.insert(s.rfind("\n]}"), ",\n" + objects);
    return s;
}

// One test's whole surroundings. The constructor makes prefs and lib current for the entire
// process and the destructor clears both, so keep one world alive at a time: a second would take
// over from the first and leave null behind. The usual order is to create the world, set
// preferences, load a scene, run a frame and then look things up. Pointers from obj and get belong
// to the scene that was live at that moment.
class SurvivalWorld {
public:
    // Each world starts with no preferences set, so a test that builds one per case has to set all
    // it needs every time, and nothing carries over from the case before.
    engine::PreferenceStore prefs;
    engine::Runtime rt;
    // The folder is not meant to exist: assets come from the constructor and scenes from text,
    // which keeps these tests independent of content on disk.
    engine::ContentLibrary lib{"/nonexistent-content"};
    std::vector<std::string> loads;  // every scene the game asked to load, in order

    SurvivalWorld() {
        // PlayerPrefs calls go to the current store, so a test has to create its world before it
        // sets a preference.
        engine::PreferenceStore::setCurrent(&prefs);
        engine::ContentLibrary::setCurrent(&lib);
        // These are the clip names used in the scene texts, such as click for the buttons. A scene
        // that names another clip needs it added here as well.
        for (const char* clip : {"click", "yessir", "playerdie"}) addAsset<engine::AudioClip>("AudioClip", clip);
        for (const char* clip : {"fadeAnimation", "blood"}) addAsset<engine::AnimationClip>("AnimationClip", clip);
        // Holds the scenes the tested code asks for: the targets of the three level-end buttons,
        // and LevelEnd itself.
        rt.setBuildList({"Home", "GamePlay_Surv", "LevelEnd", "LevelSelection_Survival"});
        // Stands in for reading a scene from disk: it notes the name and hands back an empty
        // scene. Once such a load has happened, the fixture's objects can no longer be looked up,
        // so check them before it. The lambda holds this, so a world must stay where it was built.
        rt.setLoader([this](const std::string& name, std::string&) {
            loads.push_back(name);
            return std::make_unique<engine::Scene>(name);
        });
        // Log lines are shared by the whole process. Clearing them last in the set-up lets traced
        // count from the start of this world alone.
        engine::Log::clearLines();
    }
    ~SurvivalWorld() {
        // The members are destroyed right after this body, so both current pointers have to be
        // cleared here or they would point at dead objects.
        engine::ContentLibrary::setCurrent(nullptr);
        engine::PreferenceStore::setCurrent(nullptr);
    }

    // Builds the scene from JSON and makes it the live one.
    void load(const std::string& json, const std::string& name = "GamePlay_Surv") {
        std::string error;
        auto scene = lib.loadSceneText(name, json, "fixture.json", error);
        // The assertion leaves only this function. After a faulty text the test carries on with
        // whatever scene was live before, so read this message first when later lookups fail too.
        ASSERT_TRUE(scene) << error;
        // No frame is run here, which gives callers the chance to change objects or fields before
        // their first rt.frame(). Scenes set this way do not pass through the loader and so do not
        // appear in loads.
        rt.setScene(std::move(scene));
    }

    [[nodiscard]] engine::GameObject* obj(const std::string& path) {
        engine::GameObject* o = rt.scene().findByPath(path);
        // A wrong path fails the test but does not stop it: null is returned, which get and shown
        // allow for. Code that uses the result directly needs the path to exist. Inactive objects
        // are found too, which is how tests switch on Manager/Level1.
        EXPECT_TRUE(o) << "no object " << path;
        return o;
    }
    template <class T>
    [[nodiscard]] T* get(const std::string& path) {
        engine::GameObject* o = obj(path);
        // A missing object has already been reported by obj; an object without the component gives
        // null with no message.
        return o ? o->getComponent<T>() : nullptr;
    }
    [[nodiscard]] bool shown(const std::string& path) {
        engine::GameObject* o = obj(path);
        // Reads the object's own flag and not its parents', so a child can count as shown under a
        // hidden parent. A mistyped path gives false but also fails the test through obj, so
        // EXPECT_FALSE cannot pass unnoticed on it.
        return o && o->activeSelf();
    }

    // Runs frames for `seconds` of unscaled time (the headless 1/60 s frames).
    void run(double seconds) {
        // Adding 0.5 before the cut rounds to the nearest frame, so a product that falls a hair
        // below a whole number does not lose one: 0.35 s gives 21 frames and 4.6 s gives 276.
        // Anything under half a frame, such as 0.005 s, runs none.
        int n = static_cast<int>(seconds * 60.0 + 0.5);
        rt.frames(n);
    }
    // How many trace lines read exactly `line`.
    [[nodiscard]] static int traced(const std::string& line) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Whole lines are compared, so a longer
        // line that merely contains the text is not counted.
        for (const auto& l : engine::Log::lines()) n += l == line;
        return n;
    }

private:
    // Registers an asset that has a name and no content, enough for a scene to refer to it. The
    // type text is what the library files it under and has to agree with T.
    template <class T>
    void addAsset(const char* type, const char* name) {
        auto a = std::make_shared<T>();
        a->name = name;
        lib.addAsset(type, a);
    }
};

}  // namespace survival_test
