/*
 * Checks the screen that ends a mission: what it pays, which mission it unlocks, which result
 * lines it shows, and where its buttons lead. A test builds an `EndWorld`, writes the preferences
 * that describe the finished mission, and calls `open()`, which loads a small scene and runs one
 * frame. The preferences have to be in place before `open()`, because the script acts on them
 * during that frame. Results are then read back from object visibility, text, preferences and the
 * recorded scene loads.
 */
#include "survival/LevelCompleteScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/audio/AudioLog.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "tests/survival/SurvivalWorld.h"
#include "tests/support/TempFolder.h"

using engine::PlayerPrefs;
using survival_test::SurvivalWorld;

namespace {
// The script's fields name objects by path, so a renamed child needs its path changed as well.
// `TimesUp` is the one result line that starts active: a completion test that finds it hidden
// therefore shows that the script hid it, not that it was never shown.
const char* const kLevelEndScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}, {"class": "AudioSource"}]},
  {"name": "Screen", "components": [{"class": "LevelCompleteScript", "clickSound": "click",
    "homeButton": "Screen/Home", "RefreshButton": "Screen/Retry", "NextButton": "Screen/Next",
    "RateDialog": "Screen/Rate", "dialogue": "Screen/Result", "overText": "Screen/Result/Over",
    "CompleteText": "Screen/Result/Complete", "TimesUptext": "Screen/Result/TimesUp", "loading": "Screen/Loading",
    "Currency_text": "Screen/Cash", "earnedText": "Screen/Earned"}],
   "children": [
    {"name": "Home"}, {"name": "Retry"}, {"name": "Next", "active": false}, {"name": "Rate", "active": false},
    {"name": "Result", "children": [{"name": "Over", "active": false}, {"name": "Complete", "active": false},
      {"name": "TimesUp"}]},
    {"name": "Loading", "active": false}, {"name": "Cash", "components": [{"class": "Text"}]},
    {"name": "Earned", "components": [{"class": "Text"}]}]}
]})";

struct EndWorld : SurvivalWorld {
    // Loads the screen; `beforeFirstFrame` may change the scene as its data would.
    void open(const std::function<void(EndWorld&)>& beforeFirstFrame = nullptr) {
        load(kLevelEndScene, "LevelEnd");
        // Runs after the objects exist but before any script has had a frame, so a change made
        // here counts as part of the loaded scene.
        if (beforeFirstFrame) beforeFirstFrame(*this);
        rt.frame();
        // Looked up again on each `open()`, because a reload brings a new component; a pointer
        // kept from an earlier `open()` must not be used.
        screen = get<LevelCompleteScript>("Screen");
    }
    [[nodiscard]] std::string cash() { return get<engine::Text>("Screen/Cash")->text; }
    [[nodiscard]] std::string earned() { return get<engine::Text>("Screen/Earned")->text; }
    LevelCompleteScript* screen = nullptr;
};
}  // namespace

TEST(LevelCompleteScript, CompletionPaysBelowTheCeiling) {
    struct Case {
        float balance;
        const char* shown;
        const char* earned;  // what the screen says this visit paid
    };
    // The limit applies to the balance before payment and does not cap the result: 3950 is below
    // 4000, so it gets the full 100 and ends at 4050. Exactly 4000 gets nothing, and 4100.5 is
    // neither cut back to the limit nor rounded when shown.
    const Case cases[] = {{0, "100", "+100"}, {3950, "4050", "+100"}, {4000, "4000", "+0"}, {4100.5f, "4100.5", "+0"}};
    for (auto [balance, shown, earned] : cases) {
        EndWorld w;
        PlayerPrefs::setFloat("total_cash", balance);
        w.open();
        EXPECT_EQ(w.cash(), shown);
        EXPECT_EQ(w.earned(), earned);
        EXPECT_TRUE(w.shown("Screen/Result/Complete"));
        EXPECT_FALSE(w.shown("Screen/Result/Over"));
        EXPECT_FALSE(w.shown("Screen/Result/TimesUp"));
        EXPECT_TRUE(w.shown("Screen/Next"));
    }
}

TEST(LevelCompleteScript, CompletingTheHighestUnlockedMissionUnlocksTheNext) {
    struct Case {
        int unlocked, played, after;
        const char* outcome;
    };
    // Replaying mission 3 with 5 unlocked changes nothing; finishing 5 with 5 unlocked gives 6.
    // Mission 9 opens 10, which is the last, so finishing 10 stays at 10. A "GameOver" on the
    // highest mission leaves it at 5.
    const Case cases[] = {
        {5, 3, 5, "complete"}, {5, 5, 6, "complete"}, {9, 9, 10, ""}, {10, 10, 10, "whatever"}, {5, 5, 5, "GameOver"},
    };
    for (const Case& c : cases) {
        EndWorld w;
        PlayerPrefs::setInt("unlocking_no_pref_survival", c.unlocked);
        PlayerPrefs::setInt("Level_survival", c.played);
        PlayerPrefs::setString("LevelEnd", c.outcome);
        w.open();
        EXPECT_EQ(PlayerPrefs::getInt("unlocking_no_pref_survival"), c.after) << c.unlocked << " " << c.played;
    }
}

TEST(LevelCompleteScript, TheNewUnlockIsSavedAtOnce) {
    TempFolder temp("tendays-levelend");
    const auto folder = temp.path() / "data";
    {
        // Declared before the world so that it is destroyed after it; the block ends before the
        // folder is read again.
        engine::PreferenceStore store(folder);
        EndWorld w;
        // Has to come before the two `setInt` calls, so that they and the script's own write go to
        // this folder.
        engine::PreferenceStore::setCurrent(&store);
        PlayerPrefs::setInt("unlocking_no_pref_survival", 5);
        PlayerPrefs::setInt("Level_survival", 5);
        w.open();
        // The current store is a plain pointer to a local, so it is cleared before the block
        // destroys that local.
        engine::PreferenceStore::setCurrent(nullptr);
    }
    // A second store on the same folder knows only what is on disk, so 6 here means the unlock
    // reached the file.
    EXPECT_EQ(engine::PreferenceStore(folder).getInt("unlocking_no_pref_survival"), 6);
}

TEST(LevelCompleteScript, FailureShowsTheTimesUpLineOnlyAfterATimeOut) {
    for (int timeUp : {1, 0}) {
        EndWorld w;
        PlayerPrefs::setString("LevelEnd", "GameOver");
        PlayerPrefs::setInt("timeUp", timeUp);
        PlayerPrefs::setFloat("total_cash", 200);
        // The scene has this line active from the start, so it is hidden first. Otherwise the
        // `timeUp` 1 case would pass even if the script never showed it.
        w.open([](EndWorld& e) { e.obj("Screen/Result/TimesUp")->setActive(false); });
        EXPECT_TRUE(w.shown("Screen/Result/Over"));
        EXPECT_FALSE(w.shown("Screen/Result/Complete"));
        EXPECT_FALSE(w.shown("Screen/Next"));
        EXPECT_EQ(w.shown("Screen/Result/TimesUp"), timeUp == 1);
        // 200 is well below the payment limit, so a completion would have made it 300; staying at
        // 200 is due to the failure alone.
        EXPECT_EQ(w.cash(), "200");
        EXPECT_EQ(w.earned(), "+0");
    }
}

TEST(LevelCompleteScript, TheRateRequestComesBackUntilAccepted) {
    engine::Settings::set("store_web_host", "play.google.com");
    engine::Settings::set("package_name", "com.tendays.islandsurvival");
    EndWorld w;
    w.open();
    EXPECT_TRUE(w.shown("Screen/Rate"));
    // The request and the result panel take turns: the result stays hidden until the request is
    // answered.
    EXPECT_FALSE(w.shown("Screen/Result"));
    w.screen->RateDialogNoButton_NoButton_OnClickListener();
    EXPECT_FALSE(w.shown("Screen/Rate"));
    EXPECT_TRUE(w.shown("Screen/Result"));
    // Refusing leaves the preference at 0, which is why the next `open()` asks again; accepting
    // stores 1 and ends the requests.
    EXPECT_EQ(PlayerPrefs::getInt("rate"), 0);
    w.open();
    EXPECT_TRUE(w.shown("Screen/Rate"));
    w.screen->RateDialogYesButton_YesButton_OnClickListener();
    EXPECT_EQ(PlayerPrefs::getInt("rate"), 1);
    // An assertion that stops the test, because `back()` on an empty list is undefined.
    ASSERT_FALSE(engine::Application::openedURLs().empty());
    EXPECT_EQ(engine::Application::openedURLs().back(),
              "https://play.google.com/store/apps/details?id=com.tendays.islandsurvival&hl=en");
    w.open();
    EXPECT_FALSE(w.shown("Screen/Rate"));
    EXPECT_TRUE(w.shown("Screen/Result"));
}

TEST(LevelCompleteScript, ButtonsLeaveForTheirScenes) {
    using Op = void (LevelCompleteScript::*)();
    const std::pair<Op, const char*> cases[] = {
        {&LevelCompleteScript::homeButton_OnClickListener, "Home"},
        {&LevelCompleteScript::RefreshButton_OnClickListener, "GamePlay_Surv"},
        {&LevelCompleteScript::NextButton_OnClickListener, "LevelSelection_Survival"},
    };
    for (auto [op, scene] : cases) {
        EndWorld w;
        // The flag is static and outlives each world, so it is reset here; a value left by one
        // case would otherwise carry into the next.
        LevelCompleteScript::temP_bool = false;
        w.open();
        (w.screen->*op)();
        EXPECT_TRUE(w.shown("Screen/Loading"));
        EXPECT_EQ(engine::AudioLog::playedCount("click"), 1);
        // Of the three buttons only Next may raise the flag, so the expected value is the
        // comparison itself.
        EXPECT_EQ(LevelCompleteScript::temP_bool, op == &LevelCompleteScript::NextButton_OnClickListener);
        // The loading panel and click come at once, but the scene change is checked after a
        // further frame. Comparing the whole list also shows that one press asks for one scene
        // only.
        w.rt.frame();
        EXPECT_EQ(w.loads, std::vector<std::string>{scene});
    }
}
