// tendays in a browser page. The page's query string picks what runs:
//   (none)          the game, played by touch or by mouse and keys, its frames driven by the
//                   browser's animation frames, its saves in the browser's storage;
//   ?autoplay=all   the mission bot plays all ten days headless and prints its table and
//   ?autoplay=N     state line to the console (N: up to that day), as `tendays autoplay` does.
// Everything the game needs lives in one object made here and never freed: main returns
// while the page keeps calling the frame.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "SessionCommands.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshDiskCache.h"
#include "engine/packages/AdOverlay.h"
#include "engine/packages/AdSimulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Runtime.h"
#include "engine/window/DesktopBackend.h"
#include "web/PageProbe.h"
#include "web/WebPlatform.h"

namespace {
struct WebGame {
    engine::DesktopBackend backend;
    std::unique_ptr<engine::GameHost> host;
    std::string scene;
};
WebGame* g_game = nullptr;

void reportScene() {
    engine::Runtime& rt = g_game->host->runtime();
    if (rt.scene().name() == g_game->scene) return;
    g_game->scene = rt.scene().name();
    std::cout << "scene " << g_game->scene << " at "
              << engine::formatNumber(static_cast<float>(rt.clock().unscaledTime)) << " s" << std::endl;
}

void frame() {
    g_game->host->runtime().frame();
    reportScene();
}

int autoplay(const std::string& days) {
    AutoplayCommand command;
    if (days == "all") {
        command.all = true;
    } else {
        char* end = nullptr;
        const long n = std::strtol(days.c_str(), &end, 10);
        if (!end || *end || n < 1 || n > 10) {
            std::cerr << "tendays: ?autoplay= takes all or a day from 1 to 10\n";
            return 2;
        }
        command.mission = static_cast<int>(n);
    }
    command.common.dataDir = "/tmp/tendays-autoplay";
    const int rc = command.run();
    std::cout << "autoplay finished " << rc << std::endl;
    return rc;
}

void play() {
    g_game = new WebGame;
    engine::DesktopOptions options;
    options.playerInput = true;
    options.realTime = true;
    options.paced = false;  // the browser's animation frames pace the game
    options.sound = true;  // OpenAL over Web Audio; silent, with one log line, where it cannot open
    options.window.vsync = true;
    options.bindings = engine::GameHost::defaultContentDir() / "input.json";
    std::string error;
    if (!g_game->backend.open(options, error)) {
        std::cerr << "tendays: no WebGL 2 canvas: " << error << std::endl;
        return;
    }
    engine::GameHostOptions host;
    host.dataDir = web::WebPlatform::kDataDir;
    host.platform = web::WebPlatform::platformFromBrowser();
    host.presenter = &g_game->backend;
    g_game->host = std::make_unique<engine::GameHost>(host);
    if (!g_game->host->ok()) {
        std::cerr << "tendays: " << g_game->host->error() << std::endl;
        return;
    }
    // As a player in the desktop's window: simulated ads fill every request and play as a
    // full-screen panel; links open in a new tab.
    engine::Application::setLaunchesOpener(true);
    engine::ads::AdOverlay::setEnabled(true);
    engine::ads::AdSimulator::setFillAll(true);
    web::probeBackend(&g_game->backend);
    web::WebPlatform::syncAfterSaves();
    web::WebPlatform::pauseWhenHidden();
    std::cout << "platform " << engine::Application::platformName(host.platform) << std::endl;
    if (!g_game->host->start()) {
        std::cerr << "tendays: the boot scene did not load" << std::endl;
        return;
    }
    reportScene();
    emscripten_set_main_loop(frame, 0, 0);
}
}  // namespace

int main() {
    // The island's meshes come built with the pack; a load never builds one.
    engine::NavMeshDiskCache::setPackedFolder("/navcache");
    const std::string days = web::WebPlatform::query("autoplay");
    if (!days.empty()) return autoplay(days);
    web::WebPlatform::mountStorage(play);
    return 0;
}
