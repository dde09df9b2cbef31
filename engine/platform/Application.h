// Application services: the platform the game reports, opening a web address, quitting,
// the screen's sleep time-out and the persistent data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

class Application {
public:
    [[nodiscard]] static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform p);
    static bool parsePlatform(const std::string& name, RuntimePlatform& out);  // android, ios, desktop
    [[nodiscard]] static const char* platformName(RuntimePlatform p);

    // Records and logs the address. On the desktop with a window, hands it to the system
    // opener as one argument, never through a shell. Only http(s) and market links are opened.
    static void openURL(const std::string& url);
    [[nodiscard]] static const std::vector<std::string>& openedURLs();
    // When true, openURL also launches the system opener (off headless).
    static void setLaunchesOpener(bool on);

    static void quit();
    [[nodiscard]] static bool quitRequested();
    static void clearQuit();

    [[nodiscard]] static std::filesystem::path persistentDataPath();
    static void setPersistentDataPath(std::filesystem::path p);
    // --data-dir, else $XDG_DATA_HOME/tendays, else ~/.local/share/tendays.
    [[nodiscard]] static std::filesystem::path defaultDataPath();

    // Resets the recorded state (a fresh process for the console's next file).
    static void reset();
};

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    [[nodiscard]] static int sleepTimeout();
    static void setSleepTimeout(int t);
    // The screen the UI is laid out on, in pixels: the window's size while there is one, a
    // 1280 x 720 phone held sideways in a headless run.
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void setSize(int width, int height);
    static constexpr int kHeadlessWidth = 1280;
    static constexpr int kHeadlessHeight = 720;
};

}  // namespace engine
