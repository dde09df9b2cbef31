// The moments of the game's normal course at which a screen shows its controls: every menu, the
// home screen's exit dialog and sound settings, each day's story, objective dialog, play and
// pause (and the pause panel's sound settings), the training field's the same. Each is the console lines that bring a fresh game to it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hudmoments {

struct Moment {
    std::string name;
    std::string lines;  // console lines that bring the game to the moment
    bool play = false;  // the survivor is out on the island, the HUD up
};

inline void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

inline std::string day(int n) {
    return "prefs reset\npref set Level_survival int " + std::to_string(n) + "\npref set tutorial int 1\nload GamePlay_Surv\n";
}

inline std::string training(int n) {
    return "prefs reset\npref set Mode string \"TrainingMode\"\npref set Level_training int " + std::to_string(n) +
           "\nload GamePlay_Train\nframes 1\n";
}

inline std::vector<Moment> moments() {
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
        all.push_back({d + " play", day(n) + "press @SkipButton\nframes 2\npress @ObjectiveOkButton\nwait 1\n", true});
        all.push_back({d + " pause",
                       day(n) + "press @SkipButton\nframes 2\npress @ObjectiveOkButton\nwait 1\npress @PauseButton\nframes 1\n"});
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string t = "training " + std::to_string(n);
        all.push_back({t + " tutorial", training(n)});
        all.push_back({t + " objective dialog", training(n) + "press @TutorialCancelButton\nframes 1\n"});
        all.push_back({t + " play", training(n) + "press @TutorialCancelButton\npress @ObjectiveOkButton\nwait 1\n", true});
        all.push_back({t + " pause",
                       training(n) + "press @TutorialCancelButton\npress @ObjectiveOkButton\nwait 1\npress @PauseButton\n"});
    }
    return all;
}

}  // namespace hudmoments
