/*
 * Checks how the objectives manager sets up a mission when its scene loads: which objective object
 * is active, which sky is used, what the mission label says and, in driving mode, where the
 * vehicle stands. ManagerWorld stores the mode and both mission numbers before loading, since the
 * manager does its work during the load, and the tests only read the outcome. The sky tables are
 * also called directly as static functions. A probe component records the order in which an
 * objective is switched off and on.
 */
#include "training/LevelObjectivesManager.h"

#include <gtest/gtest.h>

#include "engine/render/RenderState.h"
#include "engine/ui/Text.h"
#include "tests/training/TrainingWorld.h"

using engine::PlayerPrefs;
using training_test::TrainingWorld;

namespace {
struct ManagerWorld : TrainingWorld {
    ManagerWorld(const char* mode, int training, int driving = 0) {
        // An empty mode skips the write, so the key is missing from the store rather than stored
        // empty.
        if (*mode) PlayerPrefs::setString("Mode", mode);
        PlayerPrefs::setInt("Level_training", training);
        PlayerPrefs::setInt("Level_Driving", driving);
        load();
    }
    [[nodiscard]] std::string sky() {
        // The skybox may be null when nothing has chosen one; "none" keeps the comparisons on
        // plain strings.
        auto& s = engine::RenderState::current().skybox;
        return s ? s->name : "none";
    }
    [[nodiscard]] std::vector<bool> objectives() {
        return {shown("Objectives/One"), shown("Objectives/Two"), shown("Objectives/Three")};
    }
};
}  // namespace

// Mission n takes entry n - 1 of the objective list. The scene starts with One and Three active
// and Two inactive, which fits no mission, so the manager has to switch objects off as well as on:
// mission 2 turns One and Three off and Two on.
TEST(LevelObjectivesManager, TrainingMissionChoosesItsObjectiveAndSky) {
    struct Case {
        int mission;
        std::vector<bool> objectives;
        const char* sky;
    };
    const Case cases[] = {
        {1, {true, false, false}, "sky0"},
        {2, {false, true, false}, "sky1"},
        {3, {false, false, true}, "sky2"},
    };
    for (const Case& c : cases) {
        ManagerWorld w("TrainingMode", c.mission);
        EXPECT_EQ(w.objectives(), c.objectives) << c.mission;
        EXPECT_EQ(w.get<engine::Text>("UI/LevelNo")->text, std::to_string(c.mission));
        EXPECT_EQ(w.sky(), c.sky) << c.mission;
    }
}

// The two tables agree for missions 2, 5 and 8 but not elsewhere: mission 6 gives sky 1 in
// training and 7 in driving, and mission 10 has a sky in driving only. Numbers outside 1 to 10
// give -1 in both.
TEST(LevelObjectivesManager, SkyTables) {
    struct Case {
        int mission;
        int training;  // -1: the sky is left as the scene set it
        int driving;
    };
    const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {5, 4, 4}, {6, 1, 7}, {8, 7, 7}, {9, 4, 0}, {10, -1, 1}, {11, -1, -1},
                          {0, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelObjectivesManager::trainingSky(c.mission), c.training) << c.mission;
        EXPECT_EQ(LevelObjectivesManager::drivingSky(c.mission), c.driving) << c.mission;
    }
}

TEST(LevelObjectivesManager, AMissionWithoutAnObjectiveActivatesNothingAndSaysSo) {
    // The scene lists three objectives. Mission 4 is just past them but still has a sky, while 0
    // and 10 have neither.
    for (int mission : {0, 4, 10}) {
        ManagerWorld w("TrainingMode", mission);
        EXPECT_EQ(w.objectives(), (std::vector<bool>{false, false, false})) << mission;
        EXPECT_EQ(w.get<engine::Text>("UI/LevelNo")->text, "?") << mission;
        EXPECT_TRUE(w.logged("mission " + std::to_string(mission) + " has no objective object")) << mission;
        EXPECT_EQ(w.sky(), mission == 4 ? "sky3" : "none") << mission;  // the sky table still holds
        w.rt.frames(3);  // the scene runs on
        EXPECT_EQ(w.rt.scene().name(), "GamePlay_Train");
    }
}

TEST(LevelObjectivesManager, OtherModesLeaveTheScenesStates) {
    for (const char* mode : {"", "ShootingMode", "Survival"}) {
        ManagerWorld w(mode, 1);
        // Exactly the states written in the scene file, so the manager touched none of the three.
        EXPECT_EQ(w.objectives(), (std::vector<bool>{true, false, true})) << mode;
        EXPECT_EQ(w.get<engine::Text>("UI/LevelNo")->text, "?") << mode;
        EXPECT_EQ(w.sky(), "none") << mode;
    }
}

TEST(LevelObjectivesManager, DrivingPlacesTheVehicleAtItsStartPoint) {
    // Training mission 1 is stored next to driving mission 6. Reading the wrong key would show up
    // as objective One and sky0.
    ManagerWorld w("DrivingMode", 1, 6);
    // Driving mission 6 has no objective object here: nothing active, the sky and start still set.
    EXPECT_EQ(w.objectives(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w.sky(), "sky7");
    auto* suv = w.obj("Suv")->transform();
    // Start points are also counted from mission - 1: mission 6 takes P5, at (15, 0, 5) and turned
    // 45 degrees, and the vehicle takes over both position and rotation.
    EXPECT_EQ(suv->position(), (engine::Vector3{15, 0, 5}));
    EXPECT_NEAR(suv->eulerAngles().y, 45, 1e-3);
    EXPECT_EQ(w.get<engine::Text>("UI/LevelNo")->text, "?");  // no number in the driving branch

    // The first world is still alive, but this constructor has made its own store and library
    // current, so w is not used from here on.
    ManagerWorld two("DrivingMode", 1, 2);
    EXPECT_EQ(two.objectives(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(two.obj("Suv")->transform()->position(), (engine::Vector3{11, 0, 0}));
}

namespace {
// Records the enable and disable hooks its object's objective sees.
struct EnableProbe : engine::Component {
    // Static because the scene creates the component from JSON. The text outlives a world, so it
    // has to be cleared before the load.
    static inline std::string seen;
    void onEnable() override { seen += "+"; }
    void onDisable() override { seen += "-"; }
};
}  // namespace
// Registers the class under its name so that the scene JSON below can ask for it.
REGISTER_CLASS(EnableProbe, engine::Component) {}

// Code in an objective's onEnable has to bear running twice. For mission 2, B is already on in the
// first pass, so nothing is recorded; its own pass adds "-" and "+"; the third finds it on again.
TEST(LevelObjectivesManager, TheChosenObjectiveIsSwitchedOnAgainOnEveryPass) {
    TrainingWorld w;
    PlayerPrefs::setString("Mode", "TrainingMode");
    PlayerPrefs::setInt("Level_training", 2);
    EnableProbe::seen.clear();
    w.load(R"({"objects": [
      {"name": "Objectives", "components": [{"class": "LevelObjectivesManager",
        "Level_Objectives": ["Objectives/A", "Objectives/B", "Objectives/C"]}],
       "children": [{"name": "A"}, {"name": "B", "components": [{"class": "EnableProbe"}]}, {"name": "C"}]}]})");
    // Enabled by the scene, then per pass: A (off, B on), B (off, on), C (off, B on).
    EXPECT_EQ(EnableProbe::seen, "+-+");
    EXPECT_TRUE(w.shown("Objectives/B"));
    EXPECT_FALSE(w.shown("Objectives/A"));
    EXPECT_TRUE(w.logged("2"));  // the mission number is logged on creation
}
