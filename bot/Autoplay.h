// Autoplay: the mission bot's run. From a fresh install it launches the game at the boot
// scene and plays survival days 1 to `lastMission` in order (a fresh install opens only day 1,
// and each win opens the next), each from the menus through its story to the level-end
// screen. It prints a progress line per mission, then the table
//   mission result game_s wall_s cash unlocked
//   N won|lost GAME_SECONDS WALL_SECONDS CASH UNLOCKED
// and last `state HEX`, the digest of the preferences and scene where it ended. Stops at the
// first lost mission. The same seed gives the same rows (wall seconds aside) and state.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/input/PlayerControls.h"
#include "engine/platform/GameHost.h"

namespace bot {

struct AutoplayOptions {
    engine::GameHostOptions host;  // an empty data folder: a temporary one, removed after
    int firstMission = 1;          // rows start here; earlier days are played to open it
    // Days already open when the run starts, as a save that far along would have them
    // (1: a fresh install). Days before `firstMission` that are open are not played again.
    int openDays = 1;
    int lastMission = 10;
    std::filesystem::path recordFile;  // non-empty: the session is recorded there
    // Game seconds a mission may take before the bot gives it up as lost.
    float missionTimeLimit = 900.0f;
    // The bot's hands; null: PlayerInput's own (a window passes its synthesised events).
    engine::PlayerControls* controls = nullptr;
    // Prints what the bot does once a game second (scene, task, survivor position, sticks).
    bool trace = false;
};

struct MissionResult {
    int mission = 0;
    bool won = false;
    double gameSeconds = 0;
    double wallSeconds = 0;
    float cash = 0;
    int unlocked = 0;
};

class Autoplay {
public:
    // 0 when every mission played was won, 1 when one was lost, 2 when the game could not run.
    static int run(const AutoplayOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace bot
