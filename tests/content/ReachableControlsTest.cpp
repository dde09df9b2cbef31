// Every control a screen shows in the game's normal course can be reached by a finger: for
// each moment of the table (a menu, a day's story, its objective dialog, its play, its pause;
// the training field's the same), the console's `unreachable` lists the shown buttons, toggles
// and sticks that no point of the hit test hands the touch to (covered by a fade, a map or a
// stray image, off the screen, with nothing that takes a pointer), leaving out what a dialog
// covers on purpose. A row fails naming each such control and what covers it.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/ScriptRunner.h"
#include "tests/support/TempFolder.h"

namespace {

struct Moment {
    std::string name;
    std::string lines;  // console lines that bring the game to the moment
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

const char* kCheck = "expect unreachable == \"\"\n";

std::string day(int n) {
    return "prefs reset\npref set Level_survival int " + std::to_string(n) + "\npref set tutorial int 1\nload GamePlay_Surv\n";
}

std::string training(int n) {
    return "prefs reset\npref set Mode string \"TrainingMode\"\npref set Level_training int " + std::to_string(n) +
           "\nload GamePlay_Train\nframes 1\n";
}

std::vector<Moment> moments() {
    std::vector<Moment> all;
    for (const char* scene : {"Home", "ModeSelection", "LevelSelection_Survival", "LevelSelection_Training",
                              "LevelSelection_Driving", "CharacterSelection", "LevelEnd", "Levels", "MAinMenu",
                              "DrivingScene", "TemplateViewer"})
        all.push_back({scene, std::string("prefs reset\nload ") + scene + "\nframes 2\n"});
    all.push_back({"Boot", "prefs reset\nstart\nframes 2\n"});
    all.push_back({"Home exit dialog", "prefs reset\nload Home\nframes 2\npress @ExitButton\nframes 1\n"});
    all.push_back({"Home sound settings", "prefs reset\nload Home\nframes 2\npress @SoundButton\nframes 1\n"});
    all.push_back({"day 1 sound settings", day(1) + "press @SkipButton\nframes 2\npress @ObjectiveOkButton\nwait 1\n"
                                                    "press @PauseButton\nframes 1\npress @PauseSoundButton\nframes 1\n"});
    all.push_back({"training 1 sound settings", training(1) + "press @TutorialCancelButton\npress @ObjectiveOkButton\n"
                                                              "wait 1\npress @PauseButton\npress @PauseSoundButton\n"});
    for (int n = 1; n <= 10; ++n) {
        const std::string d = "day " + std::to_string(n);
        all.push_back({d + " story", day(n) + "wait 1\n"});
        all.push_back({d + " objective dialog", day(n) + "press @SkipButton\nframes 2\n"});
        all.push_back({d + " play", day(n) + "press @SkipButton\nframes 2\npress @ObjectiveOkButton\nwait 1\n"});
        all.push_back({d + " pause",
                       day(n) + "press @SkipButton\nframes 2\npress @ObjectiveOkButton\nwait 1\npress @PauseButton\nframes 1\n"});
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string t = "training " + std::to_string(n);
        all.push_back({t + " tutorial", training(n)});
        all.push_back({t + " objective dialog", training(n) + "press @TutorialCancelButton\nframes 1\n"});
        all.push_back({t + " play", training(n) + "press @TutorialCancelButton\npress @ObjectiveOkButton\nwait 1\n"});
        all.push_back({t + " pause",
                       training(n) + "press @TutorialCancelButton\npress @ObjectiveOkButton\nwait 1\npress @PauseButton\n"});
    }
    return all;
}

class ReachableControls : public testing::TestWithParam<Moment> {};

TEST_P(ReachableControls, EveryShownControlTakesAFinger) {
    TempFolder temp{"tendays-reach"};
    temp.write("moment.play", GetParam().lines + kCheck);
    std::ostringstream out;
    engine::ScriptRunner runner(engine::GameHostOptions{}, out);
    EXPECT_EQ(runner.runFile(temp.path() / "moment.play"), engine::ScriptStatus::Passed) << GetParam().name << "\n"
                                                                                         << out.str();
}

std::string rowName(const testing::TestParamInfo<Moment>& info) {
    std::string s;
    for (char c : info.param.name) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Moments, ReachableControls, testing::ValuesIn(moments()), rowName);

}  // namespace
