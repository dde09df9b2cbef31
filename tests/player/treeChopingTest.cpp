/*
 * Fells trees on a small terrain and checks the terrain's tree list, the wood count, the
 * fallen-tree objects and the axe button. A press only requests a chop: the next frame takes the
 * request and fixes the spot, and about four seconds later the tree leaves the terrain, a
 * FallingTree appears and, in mission 4, the wood count rises. Tests therefore use single frames
 * to catch the pending state and longer runs to see the result. The last test uses the survival
 * controller's scene instead, and checks that leaving a mission restores the trees.
 */
#include "player/treeChoping.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Physics.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "player/LocomotionPlayer.h"
#include "survival/GameController_sur.h"
#include "survival/SurvivalLevelsManager.h"
#include "tests/player/PlayerWorld.h"
#include "tests/survival/SurvivalWorld.h"

using engine::PlayerPrefs;
using engine::TreeInstance;
using engine::Vector3;
using player_test::PlayerWorld;

namespace {
// The player at (50, 0, 50) facing +z, a trunk 1 unit ahead; the axe button is also the
// tree-cut button. The first and third trees share one spot (the third a little taller).
const char* const kGroveScene = R"({"objects": [
  {"name": "Terrain", "components": [{"class": "Terrain", "terrainData": "Grove"}, {"class": "TerrainCollider"}]},
  {"name": "Player", "tag": "Player", "position": [50, 0, 50], "components": [
    {"class": "LocomotionPlayer"},
    {"class": "treeChoping", "RayOrigin": "Player/RayOrigin", "Tree_Cut_Btn": "UI/Axe"}], "children": [
    {"name": "RayOrigin", "position": [0, 0.5, 0.3]},
    {"name": "Trigger", "components": [
      {"class": "SphereCollider", "isTrigger": true, "radius": 0.5},
      {"class": "PlayerTrigger", "Slider_Stones": "UI/Stones", "AxeBtn": "UI/Axe"}]}]},
  {"name": "UI", "children": [
    {"name": "Stones", "active": false, "components": [{"class": "Slider", "value": 1}]},
    {"name": "Axe", "active": false, "components": [{"class": "Button"}]}]},
  {"name": "Manager", "components": [{"class": "SurvivalLevelsManager"}], "children": [
    {"name": "Step", "components": [{"class": "Levels_Objectives", "IsWoods_Target": true, "Target_Woods": 5}]}]}
]})";

// `y`: the trees' normalised height, on the ground.
std::vector<TreeInstance> groveTrees(float y = 0) {
    auto tree = [y](float x, float z, float height) {
        TreeInstance t;
        t.position = {x, y, z};
        t.heightScale = height;
        return t;
    };
    // Positions are fractions of the terrain's size: (0.5, 0.51) on 100 by 100 units is world (50,
    // 51), one unit ahead of the player.
    return {tree(0.5f, 0.51f, 1.0f), tree(0.2f, 0.2f, 1.0f), tree(0.5f, 0.51f, 1.3f), tree(0.8f, 0.8f, 1.0f)};
}

// `base`: the terrain's own height; its ground stands at world height 0 whatever the base.
struct Grove : PlayerWorld {
    explicit Grove(int mission, float base = 0)
        : PlayerWorld(kGroveScene, [mission, base](PlayerWorld& w) {
              // Done in the setup callback because the scene's objects already exist by the time
              // the constructor body runs.
              PlayerPrefs::setInt("Level_survival", mission);
              auto data = std::make_shared<engine::TerrainData>();
              data->name = "Grove";
              data->heightmapResolution = 5;
              data->size = {100, 20, 100};
              // Raises the ground by as much as the terrain is lowered. With a base of -10 each
              // sample is 10 / 20 = 0.5, which is 10 units above the terrain's origin and so world
              // height 0; the trees get the same fraction.
              data->heights.assign(25, -base / 20);
              data->treePrototypes = {engine::TreePrototype{"", 0.3f, 6.0f}};
              data->treeInstances = groveTrees(-base / 20);
              w.lib.addAsset("TerrainData", data);
          }) {
        obj("Terrain")->transform()->setPosition({0, base, 0});
        axe->FallingTreeTemplate = std::make_shared<engine::ObjectTemplate>();
        axe->FallingTreeTemplate->data = std::make_shared<const nlohmann::json>(nlohmann::json{{"name", "FallingTree"}});
        // Run last, so that a test begins with the terrain at its final height and the axe button
        // already shown or hidden to match what lies ahead.
        rt.frame();
    }

    // Checks that a player could press the button now, then calls the handler directly. A failed
    // ASSERT returns from this helper only, so the test carries on without a chop.
    void press() {
        ASSERT_TRUE(button->gameObject()->activeInHierarchy());
        ASSERT_TRUE(button->interactable);
        axe->OnCutting(true);
    }
    // The ray runs from z = 50.3 to 51.8 at a height of 1.5, which crosses the trunks at z = 51
    // and stays clear of the ground.
    [[nodiscard]] bool rayHitsATrunk() {
        engine::RaycastHit hit;
        return engine::Physics::raycast({50, 1.5f, 50.3f}, {0, 0, 1}, 1.5f, hit);
    }
    // Spawned trees are recognised by the name in the template's data and are looked for only
    // among the scene's roots.
    [[nodiscard]] int fallen() {
        int n = 0;
        for (engine::GameObject* g : rt.scene().roots()) n += g->name == "FallingTree";
        return n;
    }

    treeChoping* axe = get<treeChoping>("Player");
    engine::Terrain* terrain = get<engine::Terrain>("Terrain");
    engine::Button* button = get<engine::Button>("UI/Axe");
    SurvivalLevelsManager* manager = get<SurvivalLevelsManager>("Manager");
};
}  // namespace

TEST(treeChoping, OfTwoTreesAsNearTheEarlierIsFelledAndMission4CountsEachAsWood) {
    Grove w(4);
    EXPECT_TRUE(w.button->gameObject()->activeSelf());
    EXPECT_GT(PlayerWorld::traced("hittt-------Terrain"), 0);
    w.press();
    EXPECT_FALSE(w.button->interactable);  // the tree swing's 4 s cool-down
    w.rt.frame();
    EXPECT_TRUE(w.axe->chopPending());
    // The frame has used up the request, while chopPending() stays true until the tree falls.
    EXPECT_FALSE(w.axe->Choop_);
    // The trunk stands at z = 51 with a radius of 0.3, so the ray meets its near side at 50.7.
    EXPECT_EQ(w.axe->choppingPoint.z, 50.7f);
    // Still short of the four-second chop; the 0.1 s that follows crosses it.
    w.run(3.95);
    EXPECT_EQ(w.terrain->treeInstanceCount(), 4);
    w.run(0.1);
    const auto trees = groveTrees();
    // Trees 0 and 2 share a spot, and the one earlier in the list goes. The others keep their
    // order, which the comparison depends on.
    EXPECT_EQ(w.terrain->treeInstances(), (std::vector<TreeInstance>{trees[1], trees[2], trees[3]}));
    EXPECT_EQ(w.axe->TreeInstances, w.terrain->treeInstances());
    EXPECT_EQ(w.manager->Total_Woods, 1);
    ASSERT_EQ(w.fallen(), 1);
    EXPECT_TRUE(w.rayHitsATrunk());  // the taller twin still stands there

    w.run(0.1);
    w.press();
    w.run(4.1);
    EXPECT_EQ(w.terrain->treeInstances(), (std::vector<TreeInstance>{trees[1], trees[3]}));
    EXPECT_EQ(w.manager->Total_Woods, 2);
    EXPECT_EQ(w.fallen(), 2);
    EXPECT_FALSE(w.rayHitsATrunk());  // felled trees stop blocking
    w.rt.frame();
    // With both trees at that spot gone the ray finds no trunk, and the frame hides the button.
    EXPECT_FALSE(w.button->gameObject()->activeSelf());
}

TEST(treeChoping, InMission10TreesFallButAreNotCountedAndElsewhereNothingIsChopped) {
    const struct {
        int mission;
        int left, fallen;
    } cases[] = {{10, 3, 1}, {5, 4, 0}, {1, 4, 0}};
    for (const auto& c : cases) {
        Grove w(c.mission);
        // Forced on because press() asserts an active button, whatever the mission has done with
        // it.
        w.button->gameObject()->setActive(true);
        w.press();
        w.run(4.2);
        EXPECT_EQ(w.terrain->treeInstanceCount(), c.left) << "mission " << c.mission;
        EXPECT_EQ(w.fallen(), c.fallen) << "mission " << c.mission;
        EXPECT_EQ(w.manager->Total_Woods, 0);
    }
}

TEST(treeChoping, NoSecondChopStartsWhileOneIsPending) {
    Grove w(4);
    w.press();
    w.rt.frame();
    w.run(2);
    w.axe->OnCutting(true);  // straight at the handler, past the button's cool-down
    w.rt.frame();
    // The second request is consumed rather than queued, so it cannot start a chop once the first
    // has finished.
    EXPECT_FALSE(w.axe->Choop_);
    w.run(2.1);
    const auto trees = groveTrees();
    EXPECT_EQ(w.terrain->treeInstances(), (std::vector<TreeInstance>{trees[1], trees[2], trees[3]}));
    // Time enough for another full chop; the count staying at 3 proves that none was waiting.
    w.run(4.2);
    EXPECT_EQ(w.terrain->treeInstanceCount(), 3);
    EXPECT_EQ(w.manager->Total_Woods, 1);
}

TEST(treeChoping, ATerrainStandingBelowZeroStillHasTreesToFell) {
    // The terrain's origin is ten units down, yet its ground and trees still meet the player at
    // world height 0, so an ordinary press has to work.
    Grove w(4, -10);
    EXPECT_TRUE(w.button->gameObject()->activeSelf());
    w.press();
    w.run(4.2);
    EXPECT_EQ(w.terrain->treeInstanceCount(), 3);
}

TEST(treeChoping, AHitOnTheGroundWithin0_01LeavesTheButtonAsItWas) {
    // Both starting states are needed: with one alone, a frame that forced the button into that
    // state would go unnoticed.
    for (bool shown : {false, true}) {
        Grove w(4, -10);
        // Looking down at the ground just ahead: a hit, but not 0.01 above the ground.
        w.obj("Player/RayOrigin")->transform()->setLocalPosition({0, -0.9f, 0});
        w.obj("Player/RayOrigin")->transform()->setLocalEulerAngles({45, 0, 0});
        w.button->gameObject()->setActive(shown);
        // Drops whatever the constructor's frame has traced, so the counts below cover only the
        // three frames that follow.
        engine::Log::clearLines();
        w.rt.frames(3);
        EXPECT_EQ(w.button->gameObject()->activeSelf(), shown);
        EXPECT_EQ(PlayerWorld::traced("choop--hidee-----"), 0);
        EXPECT_EQ(PlayerWorld::traced("hittt-------Terrain"), 0);
    }
}

TEST(treeChoping, AResetWhileATreeFallsPutsEveryTreeBackForGood) {
    Grove w(4);
    w.press();
    w.rt.frame();
    w.run(2);
    w.axe->ResetTrees();
    // The chop was about 2 s old at the reset, so this run passes its four-second mark; a chop
    // still alive would show as a missing tree.
    w.run(3);
    EXPECT_EQ(w.terrain->treeInstances(), groveTrees());
    EXPECT_EQ(w.axe->TreeInstances, groveTrees());
    EXPECT_EQ(w.fallen(), 0);
    EXPECT_FALSE(w.axe->chopPending());
}

TEST(treeChoping, EveryWayOutOfTheMissionPutsTheTreesBack) {
    using Way = void (*)(survival_test::SurvivalWorld&, GameController_sur&);
    const std::pair<const char*, Way> ways[] = {
        {"home", [](survival_test::SurvivalWorld&, GameController_sur& c) { c.HomeBtn(); }},
        {"restart", [](survival_test::SurvivalWorld&, GameController_sur& c) { c.RestartBtn(); }},
        {"failure", [](survival_test::SurvivalWorld&, GameController_sur& c) { c.LevelFailed(); }},
        {"completion", [](survival_test::SurvivalWorld&, GameController_sur& c) { c.LevelCompleted(); }},
        {"quit", [](survival_test::SurvivalWorld& w, GameController_sur&) { w.rt.quit(); }},
    };
    for (const auto& [name, leave] : ways) {
        survival_test::SurvivalWorld w;
        PlayerPrefs::setInt("tutorial", 1);
        w.load(survival_test::kControllerScene);
        auto data = std::make_shared<engine::TerrainData>();
        data->treeInstances = groveTrees();
        auto* terrain = w.rt.scene().createObject("Terrain")->addComponent<engine::Terrain>();
        terrain->setTerrainData(data);
        w.rt.frame();
        // Stands for a mission in which three of the four trees were felled. It comes after the
        // frame, so the controller has already run with the full grove.
        terrain->setTreeInstances({groveTrees()[3]});
        leave(w, *w.get<GameController_sur>("Controller"));
        w.run(6);
        // Read from the shared TerrainData and not from the component, so the trees must be back
        // in the asset itself.
        EXPECT_EQ(data->treeInstances, groveTrees()) << name;
    }
}
