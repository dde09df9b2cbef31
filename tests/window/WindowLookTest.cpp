// The game's look on a phone-sized window, as the console drives it, one window size a test
// (one window a process): the home screen and its exit dialog, the HUD on days 1, 3 and 6 (the
// raft), a pause, the camera among the trees of day 2, and the level-end screen won (with
// the rate request) and lost. The pictures are kept in screenshots/ of the build folder as
// look_WxH_NAME.png; each must show something, and the exit dialog must hide the buttons it
// stands over.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ScriptError.h"
#include "engine/platform/GameHost.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/window/DesktopBackend.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

const std::filesystem::path kShots = "screenshots";

// The console lines of the tour; "shot NAME" stands for a screenshot named after the window.
const char* const kTour[] = {
    "prefs reset", "load Home", "frames 2", "shot home", "press @ExitButton", "frames 1", "shot home_exit",
    "pref set Level_survival int 1", "pref set tutorial int 1", "load GamePlay_Surv", "press @SkipButton", "frames 2",
    "press @ObjectiveOkButton", "wait 1", "shot day1", "press @PauseButton", "frames 1", "shot day1_pause",
    "pref set Level_survival int 3", "load GamePlay_Surv", "press @SkipButton", "frames 2", "press @ObjectiveOkButton",
    "wait 1", "set @DoorButton.active true", "set @TreeCutButton.active true", "frames 1", "shot day3",
    "pref set Level_survival int 6", "load GamePlay_Surv", "press @SkipButton", "frames 2", "press @ObjectiveOkButton",
    "wait 1", "shot day6_raft",
    "pref set Level_survival int 2", "load GamePlay_Surv", "press @SkipButton", "frames 2", "press @ObjectiveOkButton",
    "axis Vertical 1", "axis h1 0.25", "wait 3", "axis Vertical 0", "axis h1 0", "frames 2", "shot day2_trees",
    "prefs reset", "pref set LevelEnd string \"complete\"", "load LevelEnd", "frames 1", "shot end_won",
    "prefs reset", "pref set LevelEnd string \"GameOver\"", "pref set timeUp int 1", "load LevelEnd", "frames 1",
    "press @RateDialogNoButton", "frames 1", "shot end_lost"};

struct Shot {
    std::string name;
    PixelImage image;
};

std::vector<Shot> tour(int width, int height) {
    DesktopOptions options;
    options.playerInput = true;
    options.realTime = false;
    options.paced = false;
    options.sound = false;
    options.window.vsync = false;
    options.window.width = width;
    options.window.height = height;
    options.bindings = GameHost::defaultContentDir() / "input.json";
    DesktopBackend backend;
    std::string error;
    EXPECT_TRUE(backend.open(options, error)) << error;
    TempFolder data{"tendays-window-look"};
    GameHostOptions hostOptions;
    hostOptions.dataDir = data.path();
    hostOptions.presenter = &backend;
    hostOptions.frameTime = 1.0 / 20;
    GameHost host(hostOptions);
    EXPECT_TRUE(host.ok()) << host.error();
    std::filesystem::create_directories(kShots);
    std::ostringstream out;
    CommandInterpreter console(host, out, ".");
    std::vector<Shot> shots;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const std::string line : kTour) {
        try {
            if (line.rfind("shot ", 0) == 0) {
                Shot s{line.substr(5), {}};
                const auto file = kShots / ("look_" + size + "_" + s.name + ".png");
                console.execute("screenshot " + file.string());
                EXPECT_TRUE(PngFile::read(file, s.image, error)) << error;
                shots.push_back(std::move(s));
            } else {
                console.execute(line);
            }
        } catch (const ScriptError& e) {
            ADD_FAILURE() << line << ": " << e.what() << "\n" << out.str();
            return shots;
        }
    }
    return shots;
}

uint32_t pixel(const PixelImage& im, int x, int y) {
    const uint8_t* p = &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

int difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int sh = 0; sh < 24; sh += 8) d += std::abs(static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF));
    return d;
}

// How much of where the home screen's PLAY plate stands (320 x 72 canvas units, 110 above the
// middle) is the colour of the point 300 units left of its middle: on the home screen the
// plate differs from the backdrop there; under an opaque dialog both are the dialog's panel.
float likeItsLeft(const PixelImage& im) {
    const float scale = std::sqrt(static_cast<float>(im.width) / 1280.0f * static_cast<float>(im.height) / 720.0f);
    const int cx = im.width / 2, cy = im.height / 2 - static_cast<int>(110 * scale);
    const int hx = static_cast<int>(150 * scale), hy = static_cast<int>(30 * scale);
    const uint32_t reference = pixel(im, cx - static_cast<int>(300 * scale), cy);
    int same = 0, all = 0;
    for (int y = cy - hy; y < cy + hy; ++y)
        for (int x = cx - hx; x < cx + hx; x += 2, ++all) same += difference(pixel(im, x, y), reference) <= 12;
    return static_cast<float>(same) / static_cast<float>(std::max(1, all));
}

void look(int width, int height) {
    std::vector<Shot> shots = tour(width, height);
    ASSERT_EQ(shots.size(), 9u) << "the tour stopped early";
    for (const Shot& s : shots) {
        ASSERT_EQ(s.image.width, width) << s.name;
        std::set<uint32_t> colours;
        for (int y = 0; y < s.image.height; y += 3)
            for (int x = 0; x < s.image.width; x += 3) colours.insert(pixel(s.image, x, y));
        EXPECT_GT(colours.size(), 20u) << s.name << " is nearly one colour";
    }
    // The home screen's PLAY plate stands where the exit dialog then stands, and does not
    // show through it.
    EXPECT_LT(likeItsLeft(shots[0].image), 0.5f) << "no PLAY plate on the home screen";
    EXPECT_GT(likeItsLeft(shots[1].image), 0.97f) << "the home screen's buttons show through the exit dialog";
}

TEST(WindowLookTest, At1280x720) { look(1280, 720); }
TEST(WindowLookTest, At800x480) { look(800, 480); }

}  // namespace
}  // namespace engine
