/*
 * Exercises the character selection screen built from the scene text below. SetUp opens it and
 * keeps the script in sel; the tests press its buttons and look at which objects are shown, what
 * is stored in PlayerPrefs and which scene is loaded. The current index lives in the script and
 * decides both the visible entry and the name that Play stores.
 */
#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "frontend/CarSelectionScript.h"
#include "survival/LevelCompleteScript.h"

using engine::PlayerPrefs;

namespace {
// The script's fields refer to objects by name or path, so renaming an object here means changing
// the field too. Only army1 starts active, matching index 0, while both skins and both dialogs
// start visible so that hiding them can be seen.
const char* kScreen = R"([
    {"name": "Loading", "active": false},
    {"name": "Characters", "children": [
        {"name": "army1"}, {"name": "army2", "active": false}, {"name": "army3", "active": false}]},
    {"name": "Skin1"}, {"name": "Skin2"},
    {"name": "UnlockDialogue"}, {"name": "WatchVideo"},
    {"name": "Selector", "components": [{"class": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true},
        {"class": "CarSelectionScript", "ClickSound": "click", "Loading_image": "Loading",
         "CarSelectionCamra": ["Characters/army1", "Characters/army2", "Characters/army3"],
         "SnakeSkins": ["Skin1", "Skin2"], "UnlockDialogue": "UnlockDialogue",
         "WatchVideo_Dialogue": "WatchVideo", "Characters_": "Characters"}]}])";
}  // namespace

class CarSelectionScriptTest : public MenuFixture {
protected:
    CarSelectionScript* sel = nullptr;
    void SetUp() override {
        MenuFixture::SetUp();
        open(kScreen);
        sel = one<CarSelectionScript>();
    }
    // Joins the names of all visible entries, so two shown at once give "army1army2" and fail the
    // comparison, as does none.
    std::string shownEntries() {
        std::string s;
        for (const char* e : {"army1", "army2", "army3"})
            if (shown(std::string("Characters/") + e)) s += e;
        return s;
    }
    // Run before each step, because a dialog closed by the step before would otherwise pass the
    // check without being closed again.
    void openDialogs() {
        obj("UnlockDialogue")->setActive(true);
        obj("WatchVideo")->setActive(true);
    }
};

// Next wraps around to the first entry and hides the skin previews; prev never wraps.
TEST_F(CarSelectionScriptTest, BrowsingWrapsForwardButNotBackward) {
    struct Step {
        bool next;  // else prev
        int index;
        const char* entries;
        bool skinsShown;
    };
    // The first step stays at 0, since going back from the first entry does nothing. The sixth
    // wraps from 2 to 0 and hides the skins, and the last shows that going back does not bring
    // them out again.
    const Step steps[] = {
        {false, 0, "army1", true}, {true, 1, "army2", true},  {true, 2, "army3", true},   {false, 1, "army2", true},
        {true, 2, "army3", true},  {true, 0, "army1", false}, {false, 0, "army1", false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        openDialogs();
        if (s.next)
            sel->SelectNext();
        else
            sel->SelectPrev();
        EXPECT_EQ(sel->CurrentcarIndex, s.index);
        EXPECT_EQ(shownEntries(), s.entries);
        EXPECT_EQ(shown("Skin1") && shown("Skin2"), s.skinsShown);
        EXPECT_FALSE(shown("UnlockDialogue"));
        EXPECT_FALSE(shown("WatchVideo"));
        // n was raised at the top of the loop, so it equals the presses so far. A press that does
        // not move the index still clicks.
        EXPECT_EQ(clicks(), n);
    }
}

TEST_F(CarSelectionScriptTest, PlayStoresTheShownEntry) {
    sel->SelectNext();
    sel->PlayBtn("whatever the button passes");
    // The index is 1 after one step, so the second name is stored and the argument has no
    // influence.
    EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::army), "army2");
    EXPECT_FALSE(shown("Characters"));
    EXPECT_TRUE(shown("Loading"));
    EXPECT_FALSE(obj("Selector")->getComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(clicks(), 2);
    rt.frames(2);
    EXPECT_EQ(loaded, std::vector<std::string>{catalogue::scenes::ModeSelection});
}

TEST_F(CarSelectionScriptTest, FirstFrameClearsTheNextButtonFlag) {
    // These two lines look at the screen SetUp opened with the flag unset: the mode is already
    // stored and "cb" is not logged.
    EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::ModeValue), catalogue::values::TrainingMode);
    EXPECT_EQ(logged("cb"), 0);
    // The flag is static, so it carries over into the screen opened next, which clears it and logs
    // "cb" once.
    LevelCompleteScript::temP_bool = true;
    open(kScreen);
    EXPECT_FALSE(LevelCompleteScript::temP_bool);
    EXPECT_EQ(logged("cb"), 1);
}

TEST_F(CarSelectionScriptTest, OtherButtonsLeadToTheirScenes) {
    const std::pair<void (CarSelectionScript::*)(), const char*> cases[] = {
        {&CarSelectionScript::Goes_Free_Mode, catalogue::scenes::Levels},
        {&CarSelectionScript::Goes_Career_Mode, catalogue::scenes::Levels},
        {&CarSelectionScript::Goes_Butten, catalogue::scenes::Levels},
        {&CarSelectionScript::Back_Btn, catalogue::scenes::MAinMenu},
    };
    for (auto [press, scene] : cases) {
        SCOPED_TRACE(scene);
        // Three of the buttons lead to the same scene, so without clearing, an earlier load could
        // not be told from a new one. The script is looked up again after each open(), as sel
        // belongs to the screen from SetUp.
        loaded.clear();
        open(kScreen);
        (one<CarSelectionScript>()->*press)();
        rt.frame();
        EXPECT_EQ(loaded, std::vector<std::string>{scene});
    }
}
