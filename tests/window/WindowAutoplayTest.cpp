// The mission bot plays day 1 in the window, from a fresh install to the win, with its hands
// as the window's own events: W A S D for the movement stick, the mouse with its right button
// for the look stick, left clicks on the drawn buttons (laid out every frame, drawn one frame
// in four, which keeps the software renderer's time within bounds). The session it
// records (what reached the game through the window's input) replays headless to the same
// state, and the last picture shows the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "bot/Autoplay.h"
#include "engine/render/PngFile.h"
#include "engine/session/SessionPlayer.h"
#include "engine/window/DesktopBackend.h"
#include "engine/window/SyntheticControls.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(WindowAutoplayTest, TheBotWinsDayOneThroughTheWindowsKeysAndMouse) {
    DesktopOptions desktop;
    desktop.playerInput = true;
    desktop.realTime = false;
    desktop.paced = false;
    desktop.sound = false;
    desktop.window.vsync = false;
    // Few pixels, and one frame in four drawn: the software renderer's frame costs some 70 ms.
    desktop.window.width = 320;
    desktop.window.height = 180;
    desktop.drawInterval = 4;
    desktop.bindings = GameHost::defaultContentDir() / "input.json";
    DesktopBackend backend;
    std::string error;
    ASSERT_TRUE(backend.open(desktop, error)) << error;
    SyntheticControls hands(backend);

    TempFolder data("tendays-window-bot");
    bot::AutoplayOptions options;
    options.host.dataDir = data.path() / "play";
    options.host.presenter = &backend;
    options.host.frameTime = 1.0 / 20;  // a third of the frames; the bot steers by what it sees
    options.lastMission = 1;
    options.controls = &hands;
    options.recordFile = data.path() / "session.txt";
    std::filesystem::create_directories(options.host.dataDir);
    std::ostringstream out, err;
    int code = bot::Autoplay::run(options, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("\n1 won "), std::string::npos) << out.str();

    std::filesystem::create_directories("screenshots");
    ASSERT_TRUE(backend.writePng("screenshots/bot_day1_end.png", error)) << error;

    SessionRecording rec;
    ASSERT_TRUE(SessionRecording::load(options.recordFile, rec, error)) << error;
    // What the window made of the bot's hands: keys, mouse look, clicks on buttons.
    int keys = 0, looks = 0, presses = 0, pointers = 0;
    for (const RecordedInput& r : rec.inputs) {
        keys += r.input.kind == InputEvent::Kind::Key && r.input.name == "W";
        looks += r.input.kind == InputEvent::Kind::Axis && r.input.name == "h1" && r.input.value != 0;
        presses += r.input.kind == InputEvent::Kind::Press;
        pointers += r.input.kind == InputEvent::Kind::Pointer;
    }
    EXPECT_GT(keys, 0) << "no W key reached the game";
    EXPECT_GT(looks, 0) << "no mouse look reached the game";
    EXPECT_GE(presses, 4) << "PLAY, the day, SKIP and the dialogs are clicks";
    EXPECT_GE(pointers, presses) << "each click comes down and up on its button";

    std::filesystem::create_directories(data.path() / "replay");
    auto replay = SessionPlayer::play(rec, data.path() / "replay", {});
    ASSERT_TRUE(replay.ok) << replay.error;
    EXPECT_EQ(replay.unappliedInputs, 0);
    EXPECT_EQ(replay.state, rec.state) << "the window's session does not replay headless";
}

}  // namespace
}  // namespace engine
