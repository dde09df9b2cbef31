// The page around the game: what the browser gives the game and asks of it. The saves'
// folder lives in the browser's IndexedDB (emscripten's IDBFS) and is read back before the
// game starts; every committed save is synced to it, and "saved" is reported when the sync
// reports back. A tab put in the background presses the pause button, as a player would;
// the game stays paused when the tab comes back. The platform the game reports comes from
// the browser's user agent; the page's query string picks what runs (`?autoplay=all`).
#pragma once

#include <functional>
#include <string>

#include "engine/platform/Application.h"

namespace web {

class WebPlatform {
public:
    // The folder the saves live in.
    static constexpr const char* kDataDir = "/data";

    // Mounts the saves' folder and reads it back from the browser's storage; `ready` runs
    // once it is in (or, when the storage cannot be read, with an empty folder and a log line).
    static void mountStorage(std::function<void()> ready);
    // From now on every committed save is synced to the browser's storage.
    static void syncAfterSaves();
    // Writes what is in the saves' folder to the browser's storage now.
    static void sync();

    // The value of `name` in the page's query string ("" when absent).
    [[nodiscard]] static std::string query(const std::string& name);
    // Android or iOS from a phone's browser, else desktop.
    [[nodiscard]] static engine::RuntimePlatform platformFromBrowser();

    // A hidden tab presses the pause button of the scene shown (when it has one and the game
    // is not paused already).
    static void pauseWhenHidden();
    // The pause as the pause button does it; false when the scene shown has none to press.
    static bool pressPause();
};

}  // namespace web
