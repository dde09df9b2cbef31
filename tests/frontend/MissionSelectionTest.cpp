/*
 * Checks the three mission selection screens: which missions are locked, what a press stores, and
 * which scene it leads to. A generated screen and a table of keys and scenes let one test body run
 * over all three classes. The number of open missions comes from a stored counter read when the
 * screen opens, so preferences are set before open(). A press stores the mission and raises the
 * loading overlay at once, and the scene load is looked for after one more frame.
 */
#include "MenuFixture.h"
#include "engine/scene/Time.h"
#include "frontend/MissionSelection.h"

using engine::PlayerPrefs;

namespace {
// A selection screen with `buttons` mission buttons, each with a lock overlay child.
std::string selectionScene(const std::string& cls, int buttons) {
    // Two strings grow together: the quoted names for the selector's Buttons array and the button
    // objects themselves. For two buttons, list is "B1", "B2", while each entry in objects starts
    // with a comma because it follows the Selector object.
    std::string list, objects;
    for (int n = 1; n <= buttons; ++n) {
        list += (n > 1 ? ", " : "") + std::string("\"B") + std::to_string(n) + "\"";
        objects += R"(, {"name": "B)" + std::to_string(n) + R"(", "children": [{"name": "Lock"}]})";
    }
    return R"([{"name": "Loading", "active": false},
        {"name": "Selector", "components": [{"class": ")" +
           cls + R"(", "clickSound": "click", "loadingImage": "Loading", "Buttons": [)" + list + "]}]}" + objects + "]";
}

// What differs between the three screens: the class, the key of its unlock counter, the key of the
// chosen mission, the scene a press opens, and whether opening the screen tries the cross
// promotion.
struct Member {
    const char* cls;
    const char* counterKey;
    const char* missionKey;
    const char* gameplay;
    bool crossPromo;
};
const Member kMembers[] = {
    {"MissionSelection_survival", catalogue::keys::unlocking_no_pref_survival, catalogue::keys::Level_survival,
     catalogue::scenes::GamePlay_Surv, true},
    {"MissionSelection_training", catalogue::keys::unlocking_no_pref_training, catalogue::keys::Level_training,
     catalogue::scenes::GamePlay_Train, false},
    {"MissionSelection_Driving", catalogue::keys::unlocking_no_pref_Driving, catalogue::keys::Level_Driving,
     catalogue::scenes::DrivingScene, false},
};
}  // namespace

class MissionSelectionTest : public MenuFixture {};

// A fresh install opens only the first mission of every mode; a locked button is ignored.
TEST_F(MissionSelectionTest, FreshInstallOpensOnlyTheFirstMission) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.cls);
        // All members share one fixture, so whatever the previous pass stored, loaded or logged is
        // cleared first.
        prefs.clear();
        loaded.clear();
        engine::Log::clearLines();
        // Starts from a stopped clock, so the check for 1 after opening proves that the screen
        // restarts time.
        engine::Time::setTimeScale(0.0f);
        open(selectionScene(m.cls, 10));
        auto* sel = one<MissionSelection>();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(PlayerPrefs::getInt(m.counterKey), 1);
        EXPECT_EQ(sel->unlocking_no, 1);
        EXPECT_FALSE(shown("B1/Lock"));
        for (int n = 2; n <= 10; ++n) EXPECT_TRUE(shown("B" + std::to_string(n) + "/Lock")) << n;
        EXPECT_EQ(logged("no instance found-cross promo-"), m.crossPromo ? 1 : 0);

        // The audio log is not cleared between members, so clicks are compared with a count taken
        // here.
        const int clicksBefore = clicks();
        sel->myBtnUpFunctions(2);
        // Gives a wrongly requested load the frame it would need to show up in the list.
        rt.frame();
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(clicks(), clicksBefore);
        EXPECT_EQ(PlayerPrefs::getInt(m.missionKey), 0);
        EXPECT_FALSE(shown("Loading"));

        sel->myBtnUpFunctions(1);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_EQ(PlayerPrefs::getInt(m.missionKey), 1);
        EXPECT_TRUE(shown("Loading"));
        rt.frame();
        EXPECT_EQ(loaded, std::vector<std::string>{m.gameplay});
    }
}

TEST_F(MissionSelectionTest, CompletedMissionOpensTheNextOne) {
    // With the counter at 2, missions 1 and 2 are open and 3 is the first locked one.
    PlayerPrefs::setInt(catalogue::keys::unlocking_no_pref_survival, 2);
    PlayerPrefs::setInt(catalogue::keys::Level_survival, 1);
    open(selectionScene("MissionSelection_survival", 10));
    EXPECT_FALSE(shown("B2/Lock"));
    EXPECT_TRUE(shown("B3/Lock"));
    one<MissionSelection>()->myBtnUpFunctions(2);
    rt.frame();
    EXPECT_EQ(PlayerPrefs::getInt(catalogue::keys::Level_survival), 2);
    EXPECT_EQ(loaded, std::vector<std::string>{catalogue::scenes::GamePlay_Surv});
}

TEST_F(MissionSelectionTest, CounterAboveTheButtonsUnlocksThemAll) {
    // Twelve open missions on a screen with three buttons: all three locks go, and the counter is
    // kept at 12 rather than cut down to 3.
    PlayerPrefs::setInt(catalogue::keys::unlocking_no_pref_survival, 12);
    open(selectionScene("MissionSelection_survival", 3));
    for (const char* lock : {"B1/Lock", "B2/Lock", "B3/Lock"}) EXPECT_FALSE(shown(lock)) << lock;
    EXPECT_EQ(one<MissionSelection>()->unlocking_no, 12);
}

TEST_F(MissionSelectionTest, BackGoesHome) {
    open(selectionScene("MissionSelection_training", 2));
    one<MissionSelection>()->BackButton_OnClickListener();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(shown("Loading"));
    rt.frame();
    EXPECT_EQ(loaded, std::vector<std::string>{catalogue::scenes::Home});
}
