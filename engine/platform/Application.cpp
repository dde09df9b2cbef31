/*
 * Keeps the process-wide state behind Application and Screen and carries out the few actions that
 * depend on it. Most calls read or write one shared record, while the screen size sits in a second
 * record that reset() does not touch. Opening an address passes through a filter, then the record
 * and log, and only then, if launching is switched on, reaches the browser or the system opener.
 * Quitting only raises a flag, which other code has to poll and clear.
 */
#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::vector<std::string> opened;
    bool launchesOpener = false;
    bool quit = false;
    std::filesystem::path dataPath;
    int sleepTimeout = Screen::kSystemSetting;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
AppState& app() {
    static AppState s;
    return s;
}

bool safeUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("market://", 0) != 0 &&
        url.rfind("itms-apps://", 0) != 0)
        return false;
    // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and fail
    // the test below.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    return true;
}
}  // namespace

RuntimePlatform Application::platform() { return app().platform; }
void Application::setPlatform(RuntimePlatform p) { app().platform = p; }

// Leaves `out` untouched when the name is unknown.
bool Application::parsePlatform(const std::string& name, RuntimePlatform& out) {
    if (name == "android") out = RuntimePlatform::Android;
    else if (name == "ios") out = RuntimePlatform::IPhonePlayer;
    else if (name == "desktop") out = RuntimePlatform::Desktop;
    else return false;
    return true;
}

const char* Application::platformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::IPhonePlayer: return "ios";
        case RuntimePlatform::Desktop: return "desktop";
    }
    return "?";
}

void Application::openURL(const std::string& url) {
    AppState& s = app();
    if (!safeUrl(url)) {
        Log::warning("refused to open address \"" + printable(url) + "\": only http, https and store links are opened");
        return;
    }
    // Recorded before the launch checks, so headless runs list the address too; refused ones never
    // get here.
    s.opened.push_back(url);
    Log::info("open URL: " + url);
    if (!s.launchesOpener) return;
#ifdef __EMSCRIPTEN__
    // In a browser every platform opens a link the same way: a new tab (a store link goes to
    // the phone's store when the browser knows it).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#else
    if (s.platform != RuntimePlatform::Desktop) return;
    pid_t pid;
    // argv takes mutable char pointers, hence the copy.
    std::string arg = url;
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        int status;
        waitpid(pid, &status, WNOHANG);
    } else {
        Log::warning("could not start the system opener for " + url);
    }
#endif
}

const std::vector<std::string>& Application::openedURLs() { return app().opened; }
void Application::setLaunchesOpener(bool on) { app().launchesOpener = on; }

void Application::quit() {
    app().quit = true;
    Log::info("quit requested");
}
bool Application::quitRequested() { return app().quit; }
void Application::clearQuit() { app().quit = false; }

std::filesystem::path Application::persistentDataPath() {
    AppState& s = app();
    // Worked out once and kept, so later environment changes have no effect; setting an empty path
    // makes the next call work it out again.
    if (s.dataPath.empty()) s.dataPath = defaultDataPath();
    return s.dataPath;
}
void Application::setPersistentDataPath(std::filesystem::path p) { app().dataPath = std::move(p); }

std::filesystem::path Application::defaultDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "tendays";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/tendays";
    return std::filesystem::temp_directory_path() / "tendays";
}

// The platform, the opener switch and the data path survive a reset.
void Application::reset() {
    AppState& s = app();
    s.opened.clear();
    s.quit = false;
    s.sleepTimeout = Screen::kSystemSetting;
}

int Screen::sleepTimeout() { return app().sleepTimeout; }
void Screen::setSleepTimeout(int t) { app().sleepTimeout = t; }

namespace {
// Not part of the recorded state: a console file run in a window keeps the window's size.
struct ScreenSize {
    int width = Screen::kHeadlessWidth, height = Screen::kHeadlessHeight;
};
ScreenSize& screenSize() {
    static ScreenSize s;
    return s;
}
}  // namespace

int Screen::width() { return screenSize().width; }
int Screen::height() { return screenSize().height; }
void Screen::setSize(int width, int height) {
    // Clamped to at least 1, so setSize(0, -5) gives 1 x 1 and dividing by either side stays
    // defined.
    screenSize().width = width > 0 ? width : 1;
    screenSize().height = height > 0 ? height : 1;
}

}  // namespace engine
