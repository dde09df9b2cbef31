/*
 * Checks the mode screen by reopening it for each mode string, choosing the mode, and comparing
 * the click, the stored mode, the overlay and the scenes loaded after one more frame.
 */
#include "MenuFixture.h"
#include "frontend/ModeSelection.h"

using engine::PlayerPrefs;

class ModeSelectionTest : public MenuFixture {};

// Only the two known modes lead anywhere; any other string is stored and the overlay stays up.
TEST_F(ModeSelectionTest, ModeLeadsToItsSelectionOrNowhere) {
    struct Case {
        const char* mode;
        std::vector<std::string> loads;
    };
    // The lower-case "survival" shows that the comparison is case-sensitive, and the empty string
    // that even an empty mode is stored.
    const Case cases[] = {
        {"Survival", {catalogue::scenes::LevelSelection_Survival}},
        {"TrainingMode", {catalogue::scenes::LevelSelection_Training}},
        {"DrivingMode", {}},
        {"survival", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        loaded.clear();
        engine::AudioLog::clear();
        // Differs from all the modes in the table, the empty one included, so the check below
        // passes only if ModeSelect wrote the key.
        PlayerPrefs::setString(catalogue::keys::Mode, "unset");
        open(R"([{"name": "Loading", "active": false},
                 {"name": "Modes", "components": [{"class": "AudioSource"},
                     {"class": "ModeSelection", "Click_Sound": "click", "Loading_image": "Loading"}]}])");
        one<ModeSelection>()->ModeSelect(c.mode);
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(PlayerPrefs::getString(catalogue::keys::Mode), c.mode);
        EXPECT_TRUE(shown("Loading"));
        // The load is carried out by a frame, so an empty list means something only after this.
        rt.frame();
        EXPECT_EQ(loaded, c.loads);
    }
}
