// How the island looks in the window, under a virtual display: day 1's crash, the camp, a
// fight on the hunting grounds, the raft driven over the bay and a dive in the crater lake,
// each kept in screenshots/ of the build folder as view_NAME.png. Each picture must show what makes it: the
// crash's fire, the raft's foam, the water's tint around a diver.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/platform/GameHost.h"
#include "engine/render/PngFile.h"
#include "engine/window/DesktopBackend.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

const std::filesystem::path kShots = "screenshots";
constexpr double kFrameTime = 1.0 / 10;  // few frames: each is drawn by the software rasterizer

const bool driversKept = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

struct Pixels {
    size_t fire = 0, foam = 0, total = 0;
    double r = 0, g = 0, b = 0;  // mean, 0 to 255
};

// Counts of telling colours: fire anywhere between the story's bars, the rest in the
// picture's middle (the HUD keeps to the edges).
Pixels measure(const PixelImage& image) {
    Pixels p;
    for (int y = image.height / 10; y < image.height * 9 / 10; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* c = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (c[0] > 150 && c[1] > 60 && c[1] < c[0] * 0.88 && c[2] < c[0] * 0.55) p.fire++;  // not the sand
            bool middle = y >= image.height / 5 && y < image.height * 4 / 5 && x >= image.width / 4 && x < image.width * 3 / 4;
            if (!middle) continue;
            p.r += c[0];
            p.g += c[1];
            p.b += c[2];
            p.total++;
            if (c[0] > 215 && c[1] > 225 && c[2] > 230) p.foam++;
        }
    if (p.total) {
        p.r /= static_cast<double>(p.total);
        p.g /= static_cast<double>(p.total);
        p.b /= static_cast<double>(p.total);
    }
    return p;
}

class WindowViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopOptions options;
        options.playerInput = false;
        options.realTime = false;
        options.paced = false;
        options.sound = false;
        options.window.vsync = false;
        options.window.width = 960;
        options.window.height = 540;
        std::string error;
        ASSERT_TRUE(backend_.open(options, error)) << error;
        std::filesystem::create_directories(kShots);
    }

    // A fresh game taken to a view by console lines, and its picture.
    PixelImage view(const std::vector<const char*>& lines, const std::string& name) {
        TempFolder data{"tendays-window-views"};
        GameHostOptions host;
        host.dataDir = data.path();
        host.presenter = &backend_;
        host.frameTime = kFrameTime;
        GameHost game(host);
        EXPECT_TRUE(game.ok()) << game.error();
        std::ostringstream out;
        CommandInterpreter console(game, out, ".");
        for (const char* line : {"prefs reset", "pref set tutorial int 1"}) console.execute(line);
        for (const char* line : lines) {
            try {
                console.execute(line);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << ": " << line << ": " << e.what();
                return {};
            }
        }
        std::string error;
        EXPECT_TRUE(backend_.writePng(kShots / ("view_" + name), error)) << error;
        PixelImage image;
        EXPECT_TRUE(PngFile::read(kShots / ("view_" + name), image, error)) << error;
        std::cout << name << ": " << backend_.drawCalls() << " draw calls (scene, map and UI), "
                  << backend_.sceneSubmitted().triangles << " triangles\n";
        // A phone's budget for the whole frame: the view, its shadows and particles, the map and the UI.
        EXPECT_LE(backend_.drawCalls(), 100) << name;
        EXPECT_LE(backend_.sceneSubmitted().triangles, 200000u) << name;
        return image;
    }

    DesktopBackend backend_;
};

TEST_F(WindowViewsTest, TheIslandsViewsShowTheirFireFoamAndWater) {
    Pixels crash = measure(view({"pref set Level_survival int 1", "load GamePlay_Surv", "wait 11"}, "crash.png"));
    EXPECT_GT(crash.fire, 20u) << "the crash's burning fuel";

    Pixels camp = measure(view({"pref set Level_survival int 1", "load GamePlay_Surv", "press @SkipButton",
                                "until @ObjectiveDialouge.active == true within 30", "press @ObjectiveOkButton", "wait 3"},
                               "camp.png"));
    EXPECT_GT(camp.g, camp.b) << "the camp's clearing";

    Pixels hunt = measure(view({"pref set Level_survival int 5", "pref set unlocking_no_pref_survival int 5",
                                "load GamePlay_Surv", "press @SkipButton", "frames 1", "press @ObjectiveOkButton",
                                "place @Player at @Gazelle_1 2 0 2", "wait 2"},
                               "hunt.png"));
    EXPECT_GT(hunt.total, 0u);

    Pixels raft = measure(view({"pref set Level_survival int 6", "pref set unlocking_no_pref_survival int 6",
                                "load GamePlay_Surv", "press @SkipButton", "frames 1", "press @ObjectiveOkButton",
                                "drag @RaftStick 40 200 hold", "wait 4"},
                               "raft.png"));
    EXPECT_GT(raft.foam, 200u) << "the wake behind the moving raft";

    Pixels dive = measure(view({"pref set Level_survival int 2", "pref set unlocking_no_pref_survival int 2",
                                "load GamePlay_Surv", "press @SkipButton", "frames 1", "press @ObjectiveOkButton",
                                "wait 1", "place @Player at @TreasureLagoon 3 5 3", "wait 4"},
                               "dive.png"));
    EXPECT_GT(dive.g, dive.r * 1.2) << "the water's tint around the diver";
    EXPECT_GT(dive.b, dive.r * 1.2) << "the water's tint around the diver";
}

}  // namespace
}  // namespace engine
