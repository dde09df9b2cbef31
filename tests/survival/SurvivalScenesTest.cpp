/*
 * Checks the shipped scene files as they are authored: what starts hidden, which goal each mission
 * carries, and that the level end screen is wired. Scenes are loaded through the content library
 * and inspected directly. No frame is run, so no script has had a chance to hide or repair
 * anything, and a failure points at the scene data. Each test loads its own scene through the
 * shared fixture and must check the result before using it.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/Collider.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "player/TriggerChecking.h"
#include "story/AnimPlayer.h"
#include "survival/GameController_sur.h"
#include "survival/GeneralObjectivePoint.h"
#include "survival/LevelCompleteScript.h"
#include "survival/Levels_Objectives.h"
#include "survival/SurvivalLevelsManager.h"

namespace {
struct SceneFiles : ::testing::Test {
    engine::Runtime rt;
    engine::ContentLibrary lib{engine::GameHost::defaultContentDir()};
    // Returns null when loading fails. The check here only records the error, since a fatal
    // assertion cannot be used in a function that returns a value; callers therefore need their
    // own `ASSERT_TRUE(scene)`.
    std::unique_ptr<engine::Scene> load(const std::string& name) {
        std::string error;
        auto scene = lib.loadScene(name, error);
        EXPECT_TRUE(scene) << error;
        return scene;
    }
};
}  // namespace

TEST_F(SceneFiles, WhatTheMissionsShowStartsHidden) {
    auto scene = load("GamePlay_Surv");
    ASSERT_TRUE(scene);
    // `true` includes inactive objects. It is needed here because the controller's object is
    // expected to be inactive, as checked below, and a search of active objects would miss it.
    auto* controller = scene->findObjectOfType<GameController_sur>(true);
    auto* manager = scene->findObjectOfType<SurvivalLevelsManager>(true);
    ASSERT_TRUE(controller && manager);
    EXPECT_FALSE(controller->gameObject()->activeSelf());  // until the story hands over
    EXPECT_EQ(scene->findByPath("Player")->tag, "Player");
    // The story shows the player, or on the raft day the raft, when it hands over.
    for (const char* path : {"Player", "Rafter", "Rafter/RafterCam", "UI/StoryScreen/StoryStrip", "UI/CommunicationStrip"})
        EXPECT_FALSE(scene->findByPath(path)->activeSelf()) << path;
    // Gathered through the script fields rather than by path, so the list also proves that each
    // field is wired to an object in the scene.
    const engine::Ref<engine::GameObject> hidden[] = {
        controller->PauseDialogue, controller->ObjectiveDialouge, controller->FailDialouge, controller->Toturial,
        controller->ObjectiveStrip, controller->MainCanves, controller->SwimmerCanvas, controller->GeneralCanves,
        controller->Fade_Obj, controller->DieBody, manager->Sharks, manager->GeneralBorders, manager->Dangeon,
        manager->hut1, manager->hut2, manager->hut3, manager->stove1, manager->stove2, manager->Deer1,
        manager->Deer2, manager->Sheep1, manager->bear1, manager->bear2, manager->lion1, manager->lion2,
        manager->Wolf1, manager->Wolf2, manager->Woods_Require, manager->Stones_Require, manager->Indicator_Stones};
    for (const auto& obj : hidden) {
        // An unset reference stops the test here, before it is dereferenced.
        ASSERT_TRUE(obj);
        // `activeSelf` looks at the object's own flag, so being under a hidden parent is not
        // enough: the object would appear as soon as that parent was shown.
        EXPECT_FALSE(obj->activeSelf()) << obj->path();
    }
    ASSERT_EQ(manager->AllLevels.size(), 10u);
    for (const auto& level : manager->AllLevels) EXPECT_FALSE(level->activeSelf()) << level->path();
    EXPECT_GE(manager->icon_Pos.size(), 4u);
}

TEST_F(SceneFiles, EachMissionHoldsTheGoalOfItsObjectiveText) {
    auto scene = load("GamePlay_Surv");
    ASSERT_TRUE(scene);
    auto* manager = scene->findObjectOfType<SurvivalLevelsManager>(true);
    ASSERT_TRUE(manager && manager->AllLevels.size() == 10);
    using Flag = bool Levels_Objectives::*;
    using Target = int32_t Levels_Objectives::*;
    // Pointers to members let one table say which flag and which counter a mission uses, so a
    // single loop can check them all.
    struct Goal {
        Flag flag;
        Target target;
        int32_t count;
    };
    // Missions with a counted goal. Those absent from the table (1, 2, 3, 6 and 10) take the other
    // branch below and must end by a place, a cinematic or a checkpoint.
    const std::map<int, Goal> steps = {
        {4, {&Levels_Objectives::IsWoods_Target, &Levels_Objectives::Target_Woods, 2}},
        {5, {&Levels_Objectives::IsDeerHunt_Target, &Levels_Objectives::Target_Deer, 1}},
        {7, {&Levels_Objectives::IsFight_Lion_Target, &Levels_Objectives::Target_Lion, 1}},
        {8, {&Levels_Objectives::IsFight_Bear_Target, &Levels_Objectives::Target_Bear, 1}},
        {9, {&Levels_Objectives::IsFight_Wolf_Target, &Levels_Objectives::Target_wolf, 1}},
    };
    for (int mission = 1; mission <= 10; ++mission) {
        // Missions count from 1 and the list from 0, so mission 5 is at index 4.
        engine::GameObject* content = manager->AllLevels[static_cast<size_t>(mission - 1)].get();
        // Inactive children are included here and in the searches below, since mission content
        // starts hidden.
        auto stepsHere = content->getComponentsInChildren<Levels_Objectives>(true);
        auto points = content->getComponentsInChildren<GeneralObjectivePoint>(true);
        auto cinematics = content->getComponentsInChildren<AnimPlayer>(true);  // an ending that completes
        // The last checkpoint of a chain completes too: one with a volume and nothing after it.
        std::vector<TriggerChecking*> lastCheckpoints;
        for (TriggerChecking* c : content->getComponentsInChildren<TriggerChecking>(true)) {
            auto* volume = c->gameObject()->getComponent<engine::Collider>();
            // A checkpoint with a `NextTarget` passes the player on, and one without a trigger
            // collider has no volume to enter, so neither counts as an ending.
            if (!c->NextTarget && volume && volume->isTrigger) lastCheckpoints.push_back(c);
        }
        if (auto it = steps.find(mission); it != steps.end()) {
            // One step completes the mission with the goal; any other only hands over to a
            // step of the same mission (a side quarry such as day 5's sheep).
            std::vector<Levels_Objectives*> completing;
            for (Levels_Objectives* step : stepsHere) {
                if (!step->isNextObjective) {
                    completing.push_back(step);
                    continue;
                }
                // A step that led into another mission's content would leave this mission without
                // its ending.
                EXPECT_TRUE(step->isNextObjective->transform()->isChildOf(content->transform()))
                    << mission << ": " << step->gameObject()->path();
            }
            // None would make the mission impossible to complete by its goal, and two would give
            // it rival endings. It is fatal because `completing[0]` is read next.
            ASSERT_EQ(completing.size(), 1u) << mission;
            // `->` binds tighter than `->*`, so this reads the member of `completing[0]` that the
            // table's `flag` points to.
            EXPECT_TRUE(completing[0]->*it->second.flag) << mission;
            EXPECT_EQ(completing[0]->*it->second.target, it->second.count) << mission;
        } else {
            // The three kinds are added together, so exactly one ending of any kind passes; a
            // point and a cinematic in the same mission would give 2 and fail.
            EXPECT_EQ(points.size() + cinematics.size() + lastCheckpoints.size(), 1u) << mission;
        }
    }
    // Day 3 is won by riding: its one ending is the checkpoint the mount puts up.
    engine::GameObject* day3 = manager->AllLevels[2].get();
    // Covers every trigger of the day; the horse is then picked out by its object name, so
    // renaming it in the scene breaks this check.
    auto horses = day3->getComponentsInChildren<TriggerChecking>(true);
    engine::GameObject* ending = nullptr;
    for (TriggerChecking* c : horses)
        if (c->gameObject()->name == "horse") ending = c->NextTarget.get();
    ASSERT_TRUE(ending);
    // Hidden at the start, so the mission cannot be finished on foot before mounting.
    EXPECT_FALSE(ending->activeSelf());
    auto* last = ending->getComponent<TriggerChecking>();
    ASSERT_TRUE(last);
    // With nothing after it, this checkpoint ends the chain, which is what the loop above counts
    // as an ending.
    EXPECT_FALSE(last->NextTarget);
}

TEST_F(SceneFiles, TheLevelEndScreenLoads) {
    auto scene = load("LevelEnd");
    ASSERT_TRUE(scene);
    auto* screen = scene->findObjectOfType<LevelCompleteScript>(true);
    ASSERT_TRUE(screen);
    // The text is only checked for being wired, while the two panels must also start hidden.
    EXPECT_TRUE(screen->Currency_text);
    EXPECT_FALSE(screen->RateDialog->activeSelf());
    EXPECT_FALSE(screen->loading->activeSelf());
}
