/*
 * Runs the survival countdown inside a small world and checks the displayed time, the stored
 * result keys and the scene loads. TimerWorld writes the preferences first, loads the controller
 * scene and only then shows the HUD; the tests advance frames from there and read the label. The
 * last case has a timer with no controller, which separates the keys the timer writes itself from
 * the failure panel and the scene change.
 */
#include "survival/Timer.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/survival/SurvivalWorld.h"

using engine::PlayerPrefs;
using survival_test::kControllerScene;
using survival_test::SurvivalWorld;

namespace {
struct TimerWorld : SurvivalWorld {
    explicit TimerWorld(int mission) {
        PlayerPrefs::setInt("Level_survival", mission);
        PlayerPrefs::setInt("tutorial", 1);
        // Leftovers of an earlier round, written before the load so that a test can see them
        // cleared.
        PlayerPrefs::setString("LevelEnd", "complete");
        PlayerPrefs::setInt("timeUp", 1);
        load(kControllerScene);
        rt.frame();
        obj("UI/General")->setActive(true);  // the countdown runs while the HUD is shown
        rt.frame();
    }
    [[nodiscard]] std::string display() { return get<engine::Text>("UI/General/Timeee")->text; }
};
}  // namespace

TEST(Timer, TheDisplayStartsOneSecondBelowTheAllowance) {
    const std::pair<int, const char*> cases[] = {{1, "1 : 59"}, {2, "3 : 59"}, {3, "5 : 59"}, {4, "5 : 59"},
                                                 {5, "7 : 59"}, {10, "7 : 59"}, {0, "-1 : 59"}, {11, "-1 : 59"}};
    for (auto [mission, shown] : cases) {
        TimerWorld w(mission);
        EXPECT_EQ(w.display(), shown) << mission;
        EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "");
        EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 0);
    }
}

TEST(Timer, TimeRunsOutOneSecondEarly) {
    TimerWorld w(1);
    w.run(60);
    EXPECT_EQ(w.display(), "0 : 59");
    // 60 + 58.99 s stops just short of 119 s, so the single frame further down is the one that
    // crosses it.
    w.run(58.99);
    EXPECT_EQ(w.display(), "0 : 1");
    EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 0);
    EXPECT_FALSE(w.shown("UI/Fail"));
    w.rt.frame();  // 119 s after the first frame
    EXPECT_EQ(w.display(), "0 : 0");
    EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 1);
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "GameOver");
    EXPECT_TRUE(w.shown("UI/Fail"));
    w.run(2.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"LevelEnd"});
}

TEST(Timer, NoAllowanceMeansNoTimeOut) {
    TimerWorld w(0);
    w.run(130);
    // Minutes round down and seconds stay positive: the start, -1 : 59, is -60 + 59 = -1 s, and
    // 130 s later the count is -131 = -3 * 60 + 49.
    EXPECT_EQ(w.display(), "-3 : 49");
    EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 0);
    EXPECT_TRUE(w.loads.empty());
}

TEST(Timer, ADisabledTimerHoldsItsTime) {
    TimerWorld w(1);
    w.run(114);
    EXPECT_EQ(w.display(), "0 : 5");
    w.get<Timer>("UI/General/Timeee")->setEnabled(false);
    // 119 - 114 leaves 5 s. These 60 s must not come off it, neither now nor in one step when the
    // timer is enabled again.
    w.run(60);
    w.get<Timer>("UI/General/Timeee")->setEnabled(true);
    w.rt.frame();
    EXPECT_EQ(w.display(), "0 : 5");
    w.run(5);
    EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 1);
}

TEST(Timer, WithoutAControllerTheTimeOutOnlyWritesTheKeys) {
    SurvivalWorld w;
    PlayerPrefs::setInt("Level_survival", 1);
    engine::GameObject* hud = w.rt.scene().createObject("Clock");
    hud->addComponent<engine::Text>();
    hud->addComponent<Timer>();
    w.run(119.02);
    EXPECT_EQ(PlayerPrefs::getInt("timeUp"), 1);
    EXPECT_EQ(PlayerPrefs::getString("LevelEnd"), "GameOver");
    EXPECT_EQ(hud->getComponent<engine::Text>()->text, "0 : 0");
    EXPECT_TRUE(w.loads.empty());
}
