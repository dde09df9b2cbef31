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
#include "tests/content/HudMoments.h"
#include "tests/support/TempFolder.h"

namespace {

using hudmoments::Moment;
using hudmoments::moments;

const char* kCheck = "expect unreachable == \"\"\n";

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
