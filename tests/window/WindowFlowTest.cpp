// The desktop window as a player meets it, under a virtual display: mouse clicks on the
// drawn buttons lead from the home screen into day 1, keys walk the survivor, and the
// screenshots of the home screen, the objective dialog and the gameplay are kept in
// screenshots/ of the build folder. Each picture must show something (not one colour) and
// the texts where the layout put them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/input/Input.h"
#include "engine/platform/GameHost.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvents.h"
#include "engine/window/DesktopBackend.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

const std::filesystem::path kShots = "screenshots";
constexpr double kFrameTime = 1.0 / 20;  // few frames: the sanitizer build draws slowly

// Mesa loads its drivers with dlopen and unloads them at exit, after which the leak checker
// cannot name them; kept loaded, what they keep is matched to them by the suppressions.
const bool driversKept = [] {
    for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

class WindowFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopOptions options;
        options.playerInput = true;
        options.realTime = false;  // the fixed frame time keeps the run repeatable
        options.paced = false;
        options.sound = false;
        options.window.vsync = false;
        options.window.width = 960;
        options.window.height = 540;
        options.bindings = GameHost::defaultContentDir() / "input.json";
        std::string error;
        ASSERT_TRUE(backend_.open(options, error)) << error;
        GameHostOptions host;
        host.dataDir = data_.path();
        host.presenter = &backend_;
        host.frameTime = kFrameTime;
        host_ = std::make_unique<GameHost>(host);
        ASSERT_TRUE(host_->ok()) << host_->error();
        std::filesystem::create_directories(kShots);
    }
    void TearDown() override { host_.reset(); }

    Runtime& rt() { return host_->runtime(); }
    void frames(int n) { rt().frames(n); }
    // Runs frames until `done` holds, for at most that many seconds.
    bool framesUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameTime) + 1; ++i) {
            if (done()) return true;
            rt().frame();
        }
        return done();
    }

    // Where the last drawn frame showed an object, in pixels.
    Rect drawnRect(const std::string& path) {
        GameObject* go = rt().scene().findByPath(path);
        EXPECT_TRUE(go) << path;
        const UiNode* node = backend_.layout().find(go);
        EXPECT_TRUE(node) << path << " was not drawn";
        return node ? node->screen : Rect{};
    }

    // A left click in the middle of what the last frame showed of the object.
    void click(const std::string& path) {
        Rect r = drawnRect(path);
        int x = static_cast<int>(r.x + r.width / 2), y = static_cast<int>(r.y + r.height / 2);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        frames(1);
    }

    // A mouse event at a pixel: motion (by dx, dy), or the left button down or up.
    void mouse(Uint32 type, int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = dx;
            e.motion.yrel = dy;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }

    PixelImage shoot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(backend_.writePng(kShots / name, error)) << error;
        PixelImage image;
        EXPECT_TRUE(PngFile::read(kShots / name, image, error)) << error;
        return image;
    }

    TempFolder data_{"tendays-window"};
    DesktopBackend backend_;
    std::unique_ptr<GameHost> host_;
};

uint32_t pixel(const PixelImage& im, int x, int y) {
    const uint8_t* p = &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

int difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) d += std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
    return d;
}

// A picture that shows something: many colours, not one flat fill.
void expectNonTrivial(const PixelImage& im, const std::string& what) {
    ASSERT_GT(im.width, 0) << what;
    std::set<uint32_t> colours;
    for (int y = 0; y < im.height; y += 3)
        for (int x = 0; x < im.width; x += 3) colours.insert(pixel(im, x, y));
    EXPECT_GT(colours.size(), 20u) << what << " is nearly one colour";
}

// Text drawn in a rectangle: a good share of its pixels stand out from the rectangle's
// background (its most common colour), as glyph strokes do, and some stand out strongly.
void expectTextIn(const PixelImage& im, const Rect& r, const std::string& what) {
    int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
    int x1 = std::min(im.width, static_cast<int>(r.x + r.width)), y1 = std::min(im.height, static_cast<int>(r.y + r.height));
    ASSERT_LT(x0, x1) << what;
    ASSERT_LT(y0, y1) << what;
    std::map<uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) counts[pixel(im, x, y)]++;
    uint32_t background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int differing = 0, strong = 0, total = (x1 - x0) * (y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int d = difference(pixel(im, x, y), background);
            differing += d > 60;
            strong += d > 200;
        }
    EXPECT_GT(differing, total / 100) << what << ": no text drawn in its rectangle";
    EXPECT_GT(strong, 10) << what << ": the text does not stand out from its background";
}

// The survivor drawn as its model where the camera sees the player: the shirt's blue at the
// chest and the trousers' olive at the hips (a plain shape in one colour shows neither).
void expectSurvivorModel(const PixelImage& im, const GameObject* player) {
    ASSERT_TRUE(player && Camera::main());
    auto count = [&](float height, const std::function<bool(int, int, int)>& looks) {
        Vector3 vp = Camera::main()->worldToViewportPoint(player->transform()->position() + Vector3(0, height, 0),
                                                          static_cast<float>(im.width) / static_cast<float>(im.height));
        EXPECT_GT(vp.z, 0) << "the player is behind the camera";
        int cx = static_cast<int>(vp.x * static_cast<float>(im.width));
        int cy = static_cast<int>((1 - vp.y) * static_cast<float>(im.height));
        int n = 0;
        for (int y = std::max(0, cy - 4); y <= std::min(im.height - 1, cy + 4); ++y)
            for (int x = std::max(0, cx - 4); x <= std::min(im.width - 1, cx + 4); ++x) {
                uint32_t p = pixel(im, x, y);
                n += looks(static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
            }
        return n;
    };
    EXPECT_GT(count(1.25f, [](int r, int g, int b) { return b > r + 40 && b > g + 15; }), 20) << "no shirt at the chest";
    EXPECT_GT(count(0.88f, [](int r, int g, int b) { return std::abs(r - g) < 30 && r > b + 12; }), 20)
        << "no trousers at the hips";
}

TEST_F(WindowFlowTest, PressesFromTheHomeScreenIntoDayOneAndWalks) {
    ASSERT_TRUE(host_->start());
    ASSERT_TRUE(framesUntil([&] { return rt().scene().name() == "Home"; }, 4));
    frames(1);
    PixelImage home = shoot("home.png");
    expectNonTrivial(home, "the home screen");
    expectTextIn(home, drawnRect("Canvas/Title"), "the title");
    expectTextIn(home, drawnRect("Canvas/PlayButton/Label"), "PLAY");

    click("Canvas/PlayButton");
    ASSERT_TRUE(framesUntil([&] { return rt().scene().name() == "LevelSelection_Survival"; }, 0.5));
    frames(1);
    click("Canvas/Missions/Mission1");
    ASSERT_TRUE(framesUntil([&] { return rt().scene().name() == "GamePlay_Surv"; }, 0.5));

    // The day opens on its story; SKIP hands over to the mission.
    frames(2);
    click("UI/SkipButton");
    // A first run shows the tutorial before the objective.
    GameObject* tutorial = rt().scene().findByPath("UI/Toturial");
    ASSERT_TRUE(tutorial);
    ASSERT_TRUE(framesUntil([&] { return tutorial->activeInHierarchy(); }, 10));
    frames(1);
    click("UI/Toturial/TutorialCancelButton");
    GameObject* objective = rt().scene().findByPath("UI/ObjectiveDialouge");
    ASSERT_TRUE(framesUntil([&] { return objective->activeInHierarchy(); }, 5));
    frames(static_cast<int>(4 / kFrameTime));  // the fade from black the skip started
    PixelImage dialog = shoot("objective.png");
    expectNonTrivial(dialog, "the objective dialog");
    expectTextIn(dialog, drawnRect("UI/ObjectiveDialouge/Panel/DayLabel"), "the day label");
    expectTextIn(dialog, drawnRect("UI/ObjectiveDialouge/ObjectiveOkButton/Label"), "OK");

    // The Return key presses the dialog's OK, as the key bindings say.
    key(SDLK_RETURN, true);
    frames(1);
    key(SDLK_RETURN, false);
    frames(1);
    ASSERT_FALSE(objective->activeInHierarchy()) << "Return did not confirm the objective";

    // W holds the movement stick forward, D to the right, for as long as they are down.
    key(SDLK_w, true);
    key(SDLK_d, true);
    frames(static_cast<int>(2.5 / kFrameTime));  // past the fade from black that opens the mission
    EXPECT_EQ(Input::getAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f);
    key(SDLK_w, false);
    key(SDLK_d, false);
    frames(1);
    EXPECT_EQ(Input::getAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);

    // The on-screen sticks follow the mouse dragged up from their middle and spring back when
    // it lets go: 60 pixels are 80 canvas units here, of the sticks' 100.
    for (auto [path, axis] : {std::pair{"UI/MainCanves/JoyStick", "Vertical"},
                              std::pair{"UI/MainCanves/PlayerControls/LookStick", "v1"}}) {
        SCOPED_TRACE(path);
        Rect r = drawnRect(path);
        int x = static_cast<int>(r.x + r.width / 2), y = static_cast<int>(r.y + r.height / 2);
        mouse(SDL_MOUSEMOTION, x, y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        frames(1);
        mouse(SDL_MOUSEMOTION, x, y - 60, 0, -60);
        frames(1);
        EXPECT_NEAR(Input::getAxis(axis), 0.8f, 0.02f);
        mouse(SDL_MOUSEBUTTONUP, x, y - 60);
        frames(1);
        EXPECT_EQ(Input::getAxis(axis), 0.0f);
    }
    // Every control on screen takes a click in its middle, the ones that show only at the
    // horse, in a doorway or in deep water too: none lies under the map or another control.
    const char* later[] = {"UI/MainCanves/PlayerControls/RideButton", "UI/MainCanves/PlayerControls/DoorButton",
                           "UI/MainCanves/PlayerControls/SwimUpButton", "UI/MainCanves/TreeCutButton"};
    // Laid out at once: in a frame the game would hide them again.
    for (const char* path : later) rt().scene().findByPath(path)->setActive(true);
    UILayout all;
    all.build(rt(), backend_.window().width(), backend_.window().height());
    std::vector<std::string> checked;
    for (const UiNode& node : all.nodes()) {
        auto* go = dynamic_cast<GameObject*>(ObjectTable::get(node.object));
        if (!go || !go->activeInHierarchy() || !(go->getComponent<Button>() || go->getComponent<Toggle>())) continue;
        Vector2 middle{node.screen.x + node.screen.width / 2, node.screen.y + node.screen.height / 2};
        EXPECT_EQ(UIEvents::handlerFor(all.hitTest(middle), kPointerClick), go) << go->path() << " is covered in its middle";
        checked.push_back(go->name);
    }
    for (const char* control : {"PauseButton", "CutButton", "TreeCutButton", "RunButton", "RideButton", "DoorButton", "HideToggle", "SwimUpButton"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), control), checked.end()) << control << " was not on screen";
    for (const char* path : later) rt().scene().findByPath(path)->setActive(false);
    // Escape pauses, and again resumes, as the key bindings say.
    GameObject* pauseDialog = rt().scene().findByPath("UI/PauseDialogue");
    ASSERT_TRUE(pauseDialog);
    key(SDLK_ESCAPE, true);
    frames(1);
    key(SDLK_ESCAPE, false);
    frames(1);
    EXPECT_TRUE(pauseDialog->activeInHierarchy()) << "Escape did not pause";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    key(SDLK_ESCAPE, true);
    frames(1);
    key(SDLK_ESCAPE, false);
    frames(1);
    EXPECT_FALSE(pauseDialog->activeInHierarchy()) << "Escape did not resume";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // C holds the cut button as a finger does: the swing on the key's way down (the axe then
    // rests), the release on its way up.
    auto* cut = rt().scene().findByPath("UI/MainCanves/CutButton")->getComponent<Button>();
    key(SDLK_c, true);
    frames(1);
    EXPECT_TRUE(cut->isHeld()) << "C did not press the cut button";
    EXPECT_FALSE(cut->interactable) << "the swing did not rest the axe";
    key(SDLK_c, false);
    frames(1);
    EXPECT_FALSE(cut->isHeld()) << "C did not let the cut button go";
    PixelImage play = shoot("gameplay.png");
    expectNonTrivial(play, "the gameplay");
    expectSurvivorModel(play, rt().scene().findByPath("Player"));
    expectTextIn(play, drawnRect("UI/GeneralCanves/Timeee"), "the mission timer");
    EXPECT_LE(backend_.drawCalls(), 100);
}

TEST_F(WindowFlowTest, TheConsoleScreenshotWritesTheLastDrawnFrame) {
    ASSERT_TRUE(host_->start());
    frames(2);
    std::ostringstream out;
    CommandInterpreter console(*host_, out, ".");
    console.execute("screenshot screenshots/console.png");
    PixelImage image;
    std::string error;
    ASSERT_TRUE(PngFile::read(kShots / "console.png", image, error)) << error;
    EXPECT_EQ(image.width, backend_.window().width());
    EXPECT_EQ(image.height, backend_.window().height());
    expectNonTrivial(image, "the boot screen");
}

TEST_F(WindowFlowTest, AResizedOrFullScreenWindowIsDrawnAndLaidOutAtItsNewSize) {
    ASSERT_TRUE(host_->start());
    ASSERT_TRUE(framesUntil([&] { return rt().scene().name() == "Home"; }, 4));
    // The display server takes its time over a window's new size: up to two seconds of frames.
    auto sized = [&](int width) {
        for (int i = 0; i < 200 && backend_.window().width() != width; ++i) {
            SDL_Delay(10);
            frames(1);
        }
        return backend_.window().width() == width;
    };
    struct Case {
        int width, height;
    };
    for (Case c : {Case{800, 600}, Case{1200, 400}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SDL_SetWindowSize(backend_.window().handle(), c.width, c.height);
        ASSERT_TRUE(sized(c.width));
        frames(1);
        EXPECT_EQ(backend_.window().height(), c.height);
        PixelImage shot = shoot("resized_" + std::to_string(c.width) + ".png");
        EXPECT_EQ(shot.width, c.width);
        EXPECT_EQ(shot.height, c.height);
        // The UI keeps its reference layout, scaled to the window: PLAY where the scale puts it,
        // and a click there still presses it.
        GameObject* play = rt().scene().findByPath("Canvas/PlayButton");
        ASSERT_TRUE(play);
        const UiNode* node = backend_.layout().find(play);
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(node->scale, UILayout::canvasScale({1280, 720}, c.width, c.height));
        expectTextIn(shot, node->screen, "PLAY");
    }
    click("Canvas/PlayButton");
    EXPECT_TRUE(framesUntil([&] { return rt().scene().name() == "LevelSelection_Survival"; }, 0.5));

    // F11 makes it full screen (the virtual display's whole 1280x720) and back.
    SDL_SetWindowSize(backend_.window().handle(), 960, 540);
    ASSERT_TRUE(sized(960));
    key(SDLK_F11, true);
    key(SDLK_F11, false);
    ASSERT_TRUE(sized(1280));
    EXPECT_TRUE(SDL_GetWindowFlags(backend_.window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    frames(1);
    EXPECT_EQ(shoot("fullscreen.png").width, 1280);
    key(SDLK_F11, true);
    key(SDLK_F11, false);
    EXPECT_TRUE(sized(960));
    EXPECT_FALSE(SDL_GetWindowFlags(backend_.window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace
}  // namespace engine
