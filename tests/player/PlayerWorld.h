// A small world for the player's action tests: the player with its action trigger on a
// child, the axe button and the stone slider, a rock, a hunted and a wild animal, a doorway,
// and a level manager whose woods step also asks for stones, so broken stones count. Objects
// stand far apart; moving the player next to one puts it in the trigger from the next step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace player_test {

inline const char* const kActionScene = R"({"objects": [
  {"name": "Player", "tag": "Player", "position": [0, 0, 0], "children": [
    {"name": "Trigger", "components": [
      {"class": "SphereCollider", "isTrigger": true, "radius": 1},
      {"class": "PlayerTrigger", "Slider_Stones": "UI/Stones", "AxeBtn": "UI/Axe"}]}]},
  {"name": "UI", "children": [
    {"name": "Stones", "active": false, "components": [{"class": "Slider", "value": 1}]},
    {"name": "Axe", "components": [{"class": "Button"}]}]},
  {"name": "Rock", "tag": "rocks", "position": [20, 0, 0], "components": [{"class": "BoxCollider"}]},
  {"name": "Gazelle", "tag": "Animals", "position": [40, 0, 0], "components": [
    {"class": "BoxCollider"}, {"class": "Health_Bar_Decreas"}]},
  {"name": "Lion", "tag": "wildAnimals", "position": [60, 0, 0], "components": [
    {"class": "BoxCollider"}, {"class": "Health_Bar_Decreas"}]},
  {"name": "Doorway", "position": [40, 0, 9], "components": [{"class": "BoxCollider"}]},
  {"name": "Manager", "components": [{"class": "SurvivalLevelsManager"}], "children": [
    {"name": "Step", "components": [{"class": "Levels_Objectives", "IsWoods_Target": true, "Target_Woods": 9,
      "IsStones_Target": true, "Target_Stones": 3}]}]}
]})";

class PlayerWorld {
public:
    engine::PreferenceStore prefs;
    engine::Runtime rt;
    engine::ContentLibrary lib{"/nonexistent-content"};

    // `before` runs ahead of loading: content the scene names, preferences.
    explicit PlayerWorld(const std::string& json = kActionScene, const std::function<void(PlayerWorld&)>& before = {}) {
        engine::PreferenceStore::setCurrent(&prefs);
        engine::ContentLibrary::setCurrent(&lib);
        engine::Log::clearLines();
        if (before) before(*this);
        std::string error;
        auto scene = lib.loadSceneText("Test", json, "fixture.json", error);
        EXPECT_TRUE(scene) << error;
        if (scene) rt.setScene(std::move(scene));
        rt.frame();
    }
    ~PlayerWorld() {
        engine::ContentLibrary::setCurrent(nullptr);
        engine::PreferenceStore::setCurrent(nullptr);
    }

    [[nodiscard]] engine::GameObject* obj(const std::string& path) {
        engine::GameObject* o = rt.scene().findByPath(path);
        EXPECT_TRUE(o) << "no object " << path;
        return o;
    }
    template <class T>
    [[nodiscard]] T* get(const std::string& path) {
        engine::GameObject* o = obj(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    [[nodiscard]] bool shown(const std::string& path) { return obj(path)->activeSelf(); }

    // Puts the player beside an object (or anywhere) and lets the trigger notice.
    void standAt(const char* path) { standAt(obj(path)->transform()->position()); }
    void standAt(const engine::Vector3& p) {
        obj("Player")->transform()->setPosition(p);
        rt.frames(2);
    }
    // Runs frames for `seconds` of game time (1/60 s frames).
    void run(double seconds) { rt.frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    [[nodiscard]] static int traced(const std::string& line) {
        int n = 0;
        for (const auto& l : engine::Log::lines()) n += l == line;
        return n;
    }
};

}  // namespace player_test
