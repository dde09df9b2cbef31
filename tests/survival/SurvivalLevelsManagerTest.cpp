/*
 * Exercises the manager that counts materials and kills, keeps the HUD figures in step and decides
 * when a mission step is finished. ManagerWorld loads the scene with mission 2 chosen but not yet
 * started; startMission activates it and runs the frame in which the first step takes effect. The
 * tests then call the Update methods directly and compare the public counters, the HUD and the
 * broadcasts. The table test at the end needs none of this and builds a bare manager for each
 * case.
 */
#include "survival/SurvivalLevelsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/ui/Text.h"
#include "survival/Huts.h"
#include "survival/Levels_Objectives.h"
#include "tests/survival/SurvivalWorld.h"

using engine::PlayerPrefs;
using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

namespace {
// Records every progress broadcast while it lives.
struct Broadcasts {
    std::vector<std::pair<std::string, int32_t>> seen;
    Broadcasts() {
        SurvivalLevelsManager::ObjectiveType_Name_Event.add(this, [this](std::string n, int32_t c) { seen.emplace_back(n, c); });
    }
    // The event is static, so a handler left on it would write into a seen that no longer exists.
    // Declared after the world in the tests, a Broadcasts also goes away before it.
    ~Broadcasts() { SurvivalLevelsManager::ObjectiveType_Name_Event.remove(this); }
};

// Mission 2 of the fixture: a woods step (target 2) chained to a deer step (target 2).
struct ManagerWorld : SurvivalWorld {
    ManagerWorld() {
        // Missions are numbered from 1, so 2 selects Manager/Level2, the second entry of
        // AllLevels.
        PlayerPrefs::setInt("Level_survival", 2);
        PlayerPrefs::setInt("tutorial", 1);
        load(kControllerScene);
        rt.frame();
        manager = get<SurvivalLevelsManager>("Manager");
        woods = get<Levels_Objectives>("Manager/Level2/Woods");
        // The deer step is still inactive here; a lookup by path finds it all the same.
        deer = get<Levels_Objectives>("Manager/Level2/Deer");
    }
    void startMission() {
        manager->ActivateLevels();
        // The step's targets, icons and HUD are checked after this frame. A test that alters a
        // step's fields therefore does so before calling startMission.
        rt.frame();
    }
    [[nodiscard]] std::string text(const std::string& path) { return get<engine::Text>(path)->text; }
    SurvivalLevelsManager* manager = nullptr;
    Levels_Objectives* woods = nullptr;
    Levels_Objectives* deer = nullptr;
};
}  // namespace

TEST(SurvivalLevelsManager, WoodAndStoneCountNothingBeforeAWoodsStepStarts) {
    ManagerWorld w;
    Broadcasts b;
    // The world is loaded but startMission has not been called, so there is no target yet: pickups
    // made now are dropped, not saved up for the step to come.
    w.manager->Update_Woods_Status();
    w.manager->Update_Stones_Status();
    EXPECT_EQ(w.manager->Total_Woods, 0);
    EXPECT_EQ(w.manager->Total_Stones, 0);
    EXPECT_TRUE(b.seen.empty());
    w.manager->Update_Wolf_Status();  // kills have no target to wait for
    EXPECT_EQ(b.seen, (std::vector<std::pair<std::string, int32_t>>{{"wolf", 1}}));
}

TEST(SurvivalLevelsManager, ChainedStepsShareTheCounters) {
    ManagerWorld w;
    w.startMission();
    EXPECT_TRUE(w.shown("Manager/Level2"));
    EXPECT_TRUE(w.shown("HUD/Woods"));
    EXPECT_TRUE(w.shown("HUD/Axe"));
    EXPECT_TRUE(w.shown("HUD/Quest"));
    // The woods step names its icon in Icon_Position_1, so the icon moves to HUD/Slot1, whose x is
    // 1.
    EXPECT_EQ(w.obj("HUD/Woods")->transform()->position(), (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(w.text("HUD/WoodsTarget"), "2");
    EXPECT_EQ(w.text("HUD/WoodsTotal"), "0");
    EXPECT_EQ(w.manager->levels_objectives_obj.get(), w.woods);

    w.manager->Update_DeerHunting_Status();  // kills during the woods step count for the deer step
    w.manager->Update_DeerHunting_Status();
    w.manager->Update_Woods_Status();
    EXPECT_EQ(w.text("HUD/WoodsTotal"), "1");
    EXPECT_TRUE(w.shown("Manager/Level2/Woods"));
    // The second wood meets the target of 2, so this call itself hides the woods step and
    // activates the deer step; no frame is needed in between.
    w.manager->Update_Woods_Status();
    EXPECT_EQ(w.text("HUD/WoodsTotal"), "2");
    EXPECT_FALSE(w.shown("Manager/Level2/Woods"));
    EXPECT_TRUE(w.shown("Manager/Level2/Deer"));

    w.rt.frame();  // the deer step starts: its animals and its icon
    EXPECT_TRUE(w.shown("Gazelle_1"));
    EXPECT_TRUE(w.shown("Gazelle_2"));
    EXPECT_EQ(w.obj("HUD/Deer")->transform()->position(), (engine::Vector3{2, 0, 0}));
    // The two kills made during the woods step were kept, so the deer step opens with its target
    // of 2 already reached.
    EXPECT_EQ(w.text("HUD/DeerTotal"), "2");
    EXPECT_TRUE(w.loads.empty());

    Broadcasts b;
    w.manager->Update_Woods_Status();  // a third tree counts nothing, but re-checks the deer step
    EXPECT_EQ(w.manager->Total_Woods, 2);
    // The broadcast still goes out, carrying the capped total of 2 and not 3.
    EXPECT_EQ(b.seen, (std::vector<std::pair<std::string, int32_t>>{{"woods", 2}}));
    // The re-check found 2 of 2 deer and no further step, so the mission ends; 5.6 s is 336
    // frames, enough for the delayed load.
    w.run(5.6);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
}

TEST(SurvivalLevelsManager, StonesIndicatorShowsUntilTheLastStone) {
    ManagerWorld w;
    // The scene's woods step asks for no stones. These fields are set before startMission so that
    // the step starts with a stone target of 3.
    w.woods->IsStones_Target = true;
    w.woods->Target_Stones = 3;
    w.startMission();
    EXPECT_TRUE(w.shown("HUD/StonesIndicator"));
    EXPECT_TRUE(w.shown("HUD/Stones"));
    w.manager->Update_Stones_Status();
    w.manager->Update_Stones_Status();
    EXPECT_TRUE(w.shown("HUD/StonesIndicator"));
    // Two of three stones keep the indicator up; the third reaches the target and hides it. The
    // step itself stays open, as its wood target is still at 0 of 2.
    w.manager->Update_Stones_Status();
    EXPECT_FALSE(w.shown("HUD/StonesIndicator"));
    EXPECT_EQ(w.text("HUD/StonesTotal"), "3");
    Broadcasts b;
    w.manager->Update_Stones_Status();
    EXPECT_EQ(w.manager->Total_Stones, 3);
    // The fourth stone is not counted, but the broadcast repeats the total of 3.
    EXPECT_EQ(b.seen, (std::vector<std::pair<std::string, int32_t>>{{"stones", 3}}));
}

TEST(SurvivalLevelsManager, AnIconNamedInTwoSlotsEndsInTheLater) {
    ManagerWorld w;
    // Slots are filled in order: the deer icon goes to x = 1 for the first and then to x = 3 for
    // the third, where it stays. Overwriting slot 1 also leaves the woods icon without a slot.
    w.woods->Icon_Position_1 = Levels_Objectives::Positions::deer;
    w.woods->Icon_Position_3 = Levels_Objectives::Positions::deer;
    // No slot lies at this position, so finding the icon still here proves that nothing moved it.
    w.obj("HUD/Woods")->transform()->setPosition({7, 7, 7});
    w.startMission();
    EXPECT_EQ(w.obj("HUD/Deer")->transform()->position(), (engine::Vector3{3, 0, 0}));
    EXPECT_EQ(w.obj("HUD/Woods")->transform()->position(), (engine::Vector3{7, 7, 7}));
}

TEST(SurvivalLevelsManager, ShelterNeedsAWoodAndAStone) {
    ManagerWorld w;
    w.startMission();
    // Three woods and no stone: the refusal must name the missing stone only and must not spend
    // any wood.
    w.manager->Total_Woods = 3;
    Broadcasts b;
    w.manager->Shelter_Management(w.get<Huts>("Sites/Hut"), SurvivalLevelsManager::hutSite);
    EXPECT_TRUE(w.shown("HUD/NeedStone"));
    EXPECT_FALSE(w.shown("HUD/NeedWood"));
    EXPECT_EQ(w.manager->Total_Woods, 3);
    EXPECT_TRUE(b.seen.empty());
    // 84 frames here and 12 below place the end of the notice between 1.4 and 1.6 s.
    w.run(1.4);
    EXPECT_TRUE(w.shown("HUD/NeedStone"));
    w.run(0.2);
    EXPECT_FALSE(w.shown("HUD/NeedStone"));

    w.manager->Total_Stones = 2;
    // The spending and counting work without a site object: one wood and one stone go, 3 to 2 and
    // 2 to 1, and the HUD totals follow.
    w.manager->Shelter_Management(nullptr, SurvivalLevelsManager::stoveSite);
    EXPECT_EQ(w.manager->Total_Woods, 2);
    EXPECT_EQ(w.manager->Total_Stones, 1);
    EXPECT_EQ(w.text("HUD/WoodsTotal"), "2");
    EXPECT_EQ(w.text("HUD/StonesTotal"), "1");
    EXPECT_EQ(w.manager->Total_stoves, 1);
    EXPECT_EQ(w.manager->Total_Huts, 0);
    EXPECT_EQ(b.seen, (std::vector<std::pair<std::string, int32_t>>{{"stove", 1}}));
}

TEST(SurvivalLevelsManager, EnablingTables) {
    using Op = void (SurvivalLevelsManager::*)(int32_t);
    struct Case {
        Op op;
        int32_t count;
        std::vector<std::string> shown;
    };
    // For huts, stoves, deer and sheep the count must match a known entry: 3 shows three huts,
    // while 4 or 0 shows none instead of the nearest fit. Bears, lions and wolves ignore the
    // count, so 1, 0 and 9 each show the pair.
    const Case cases[] = {
        {&SurvivalLevelsManager::Huts_Enabling, 1, {"hut1"}},
        {&SurvivalLevelsManager::Huts_Enabling, 3, {"hut1", "hut2", "hut3"}},
        {&SurvivalLevelsManager::Huts_Enabling, 4, {}},
        {&SurvivalLevelsManager::Huts_Enabling, 0, {}},
        {&SurvivalLevelsManager::stoves_Enabling, 2, {"stove1", "stove2"}},
        {&SurvivalLevelsManager::stoves_Enabling, 3, {}},
        {&SurvivalLevelsManager::Deer_Enabling, 2, {"Deer1", "Deer2"}},
        {&SurvivalLevelsManager::Deer_Enabling, -1, {}},
        {&SurvivalLevelsManager::Sheep_Enabling, 1, {"Sheep1"}},
        {&SurvivalLevelsManager::Sheep_Enabling, 2, {}},
        {&SurvivalLevelsManager::Bear_Enabling, 1, {"bear1", "bear2"}},
        {&SurvivalLevelsManager::Lion_Enabling, 0, {"lion1", "lion2"}},
        {&SurvivalLevelsManager::Wolf_Enabling, 9, {"Wolf1", "Wolf2"}},
    };
    using Member = engine::Ref<engine::GameObject> SurvivalLevelsManager::*;
    // Pairs each field with a name, so that one loop can fill the fields, name the objects and
    // report which were shown.
    const std::map<std::string, Member> targets = {
        {"hut1", &SurvivalLevelsManager::hut1},     {"hut2", &SurvivalLevelsManager::hut2},
        {"hut3", &SurvivalLevelsManager::hut3},     {"stove1", &SurvivalLevelsManager::stove1},
        {"stove2", &SurvivalLevelsManager::stove2}, {"Deer1", &SurvivalLevelsManager::Deer1},
        {"Deer2", &SurvivalLevelsManager::Deer2},   {"Sheep1", &SurvivalLevelsManager::Sheep1},
        {"bear1", &SurvivalLevelsManager::bear1},   {"bear2", &SurvivalLevelsManager::bear2},
        {"lion1", &SurvivalLevelsManager::lion1},   {"lion2", &SurvivalLevelsManager::lion2},
        {"Wolf1", &SurvivalLevelsManager::Wolf1},   {"Wolf2", &SurvivalLevelsManager::Wolf2},
    };
    for (const Case& c : cases) {
        // A new runtime for each case keeps objects shown by one case from counting in the next.
        engine::Runtime rt;
        auto* m = rt.scene().createObject("Manager")->addComponent<SurvivalLevelsManager>();
        for (auto& [name, member] : targets) {
            engine::GameObject* go = rt.scene().createObject(name);
            go->setActive(false);
            m->*member = go;
        }
        (m->*c.op)(c.count);
        std::vector<std::string> shown;
        for (auto& [name, member] : targets)
            if ((m->*member)->activeSelf()) shown.push_back(name);
        // The map hands out names in sorted order, capitals before small letters; sorting the
        // expected list the same way lets the two be compared whole.
        std::vector<std::string> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << "count " << c.count;
    }
}
