/*
 * Connects the game to the browser's storage, query string, user agent and tab visibility, mostly
 * through inline JavaScript. Storage work is asynchronous: mountStorage and sync return at once,
 * and the page's script later calls the exported C functions with 1 for success or 0 for failure.
 * The mount's answer releases the stored start callback, and a sync's answer clears the running
 * flag and may start another sync. The two sync flags are shared by sync and its completion
 * function, so one sync runs at a time.
 */
#include "web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/StoreWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"

namespace web {

namespace {
// Holds the start callback between mountStorage and tendays_storage_ready, because the call from
// JavaScript carries only an integer.
std::function<void()>& readyCallback() {
    static std::function<void()> f;
    return f;
}
bool g_syncing = false;  // a sync is running: another save waits for it
bool g_syncAgain = false;
}  // namespace

}  // namespace web

extern "C" {
// Called by the page's script when IDBFS has read the folder back (ok 0: it could not).
EMSCRIPTEN_KEEPALIVE void tendays_storage_ready(int ok) {
    if (!ok) engine::Log::warning("The browser's storage could not be read; the game starts from a fresh install");
    if (auto f = std::move(web::readyCallback())) f();
}

// Called when a sync to IndexedDB reports back.
EMSCRIPTEN_KEEPALIVE void tendays_storage_synced(int ok) {
    // Must be cleared before the sync below: sync returns early while it is set, so the waiting
    // save would only be marked again and never written.
    web::g_syncing = false;
    if (ok) {
        // The store's promise: a save is durable in the browser from here on.
        std::cout << "saved" << std::endl;
    } else {
        engine::Log::error("The browser's storage refused the save; it is kept in this page only");
    }
    // Runs after a failed sync too. Three saves during one sync set the same flag, so they lead to
    // a single further sync that covers them together.
    if (web::g_syncAgain) {
        web::g_syncAgain = false;
        web::WebPlatform::sync();
    }
}
}

namespace web {

void WebPlatform::mountStorage(std::function<void()> ready) {
    readyCallback() = std::move(ready);
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            try {
                // mkdir throws when the folder already exists; the empty catch lets the mount go
                // on.
                FS.mkdir(dir);
            } catch (e) {
            }
            FS.mount(IDBFS, {}, dir);
            FS.syncfs(true, function(err) {
                if (err) console.warn("tendays: reading the saves back failed: " + err);
                Module.ccall("tendays_storage_ready", null, ["number"], [err ? 0 : 1]);
            });
        },
        kDataDir);
}

void WebPlatform::sync() {
    if (g_syncing) {
        g_syncAgain = true;  // the save after this one is synced when it is done
        return;
    }
    g_syncing = true;
    EM_ASM({
        FS.syncfs(false, function(err) {
            if (err) console.warn("tendays: the sync to IndexedDB failed: " + err);
            Module.ccall("tendays_storage_synced", null, ["number"], [err ? 0 : 1]);
        });
    });
}

void WebPlatform::syncAfterSaves() {
    engine::StoreWriter::setDurableHook([](const std::filesystem::path& file) {
        // A match at position 0 means the path starts with the saves' folder: "/data/x" is synced,
        // "/tmp/x" is not.
        if (file.string().rfind(kDataDir, 0) == 0) sync();
    });
}

std::string WebPlatform::query(const std::string& name) {
    // The script returns a heap address as an integer. The buffer has one byte more than the UTF-8
    // text for the terminator: "all" takes 4.
    char* value = reinterpret_cast<char*>(static_cast<intptr_t>(EM_ASM_INT(
        {
            var v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
            if (v === null) v = "";
            var n = lengthBytesUTF8(v) + 1;
            var p = _malloc(n);
            stringToUTF8(v, p, n);
            return p;
        },
        name.c_str())));
    std::string out = value ? value : "";
    // The script's _malloc made this buffer, so it is freed here, after the copy into out.
    std::free(value);
    return out;
}

engine::RuntimePlatform WebPlatform::platformFromBrowser() {
    const int kind = EM_ASM_INT({
        var ua = navigator.userAgent || "";
        if (/Android/i.test(ua)) return 1;
        // iPadOS reports itself as a Mac with a touch screen.
        if (/iPhone|iPad|iPod/i.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 2;
        return 0;
    });
    if (kind == 1) return engine::RuntimePlatform::Android;
    if (kind == 2) return engine::RuntimePlatform::IPhonePlayer;
    return engine::RuntimePlatform::Desktop;
}

bool WebPlatform::pressPause() {
    if (!engine::Runtime::exists()) return false;
    if (engine::Time::timeScale() == 0) return false;  // paused already (or an ad plays)
    engine::GameObject* pause = engine::findGameObject("PauseButton");
    if (!pause || !pause->activeInHierarchy()) return false;
    auto* button = pause->getComponent<engine::Button>();
    return button && button->interactable && button->click();
}

namespace {
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // Testing hidden first keeps the event of a returning tab from pressing the button.
    if (e->hidden && WebPlatform::pressPause()) engine::Log::info("The tab went to the background: the game is paused");
    return EM_FALSE;
}
}  // namespace

void WebPlatform::pauseWhenHidden() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

}  // namespace web
