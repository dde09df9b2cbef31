// Every mission of the real survival scene, played through the scenario console: its story
// by NEXT presses, line by line, and by SKIP, each reaching the objective dialog with the
// player, or on the raft day the raft, live.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/console/ScriptRunner.h"
#include "story/AnimationManager.h"
#include "survival/GameController_sur.h"
#include "tests/support/TempFolder.h"

namespace {
// Turns a story line into a quoted script argument. Newlines become the two characters \n, since
// the script is written line by line, and quotes and backslashes get a backslash in front so that
// they do not end or alter the string.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

std::string storyScript(int mission, bool skip) {
    const bool raft = mission == AnimationManager::kRaftMission;
    // These are the script's literals for raft-side and on-foot objects: on the raft mission
    // Rafter must be "true" and Player "false", on other missions the reverse.
    const std::string on = raft ? "true" : "false", off = raft ? "false" : "true";
    std::ostringstream s;
    s << "prefs reset\npref set Level_survival int " << mission << "\npref set tutorial int 1\nload GamePlay_Surv\n"
      << "expect @SkipButton.activeInHierarchy == true\n";
    if (skip) {
        // A skip must have the controller active as soon as the press is handled, whereas the NEXT
        // route below allows it 0.6 s after the last line.
        s << "wait 1\npress @SkipButton\nexpect @GameController.active == true\n";
    } else {
        bool first = true;
        // The expected lines come from the game's own table, so the script follows any change in
        // their number or wording. The first line gets 30 s for NEXT to appear, later ones 10 s.
        for (const std::string& line : AnimationManager::storyLines(mission)) {
            s << "until @StoryNextButton:Button.enabled == true within " << (first ? 30 : 10) << "\n"
              << "expect @StoryText:Text.text == " << quoted(line) << "\npress @StoryNextButton\n";
            first = false;
        }
        s << "expect @StoryStrip.active == false\nuntil @GameController.active == true within 0.6\n";
    }
    s << "expect @Player.active == " << off << "\nexpect @Rafter.active == " << on
      << "\nexpect @RafterCam.active == " << on << "\nexpect @DuplicatePlayer.active == false\n"
      << "expect @StoryCam.active == false\nframes 1\nexpect @ObjectiveDialouge.active == true\n"
      << "expect GameController_sur.ObjectiveDialouge_No.text == " << quoted(GameController_sur::dayLabel(mission))
      << "\nexpect GameController_sur.IsRafterLevel == " << on << "\nexpect @SkipButton.active == false\n";
    return s.str();
}
}  // namespace

TEST(EveryStory, OpensItsMissionAndReachesTheObjectiveDialogByNextAndBySkip) {
    TempFolder temp{"tendays-stories"};
    // Each mission runs twice, once by NEXT and once by SKIP, with its own script file and runner.
    // The script starts with a prefs reset, so results do not leak into the next run, and EXPECT
    // lets the remaining runs go on after a failure, with the console output printed.
    for (int mission = 1; mission <= 10; ++mission) {
        for (bool skip : {false, true}) {
            const std::string name = "day" + std::to_string(mission) + (skip ? "_skip" : "_next") + ".play";
            temp.write(name, storyScript(mission, skip));
            std::ostringstream out;
            engine::ScriptRunner runner(engine::GameHostOptions{}, out);
            EXPECT_EQ(runner.runFile(temp.path() / name), engine::ScriptStatus::Passed) << name << "\n" << out.str();
        }
    }
}
