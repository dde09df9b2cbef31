#include "web/PageProbe.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/window/DesktopBackend.h"

namespace web {
namespace {
engine::DesktopBackend* g_backend = nullptr;
std::string g_answer;

engine::GameObject* objectAt(const char* path) {
    if (!engine::Runtime::exists() || !path) return nullptr;
    // The scene shown first, then what outlives scenes (the ad panel, the cross promotion).
    engine::Runtime& rt = engine::Runtime::current();
    if (engine::GameObject* go = rt.scene().findByPath(path)) return go;
    return rt.persistentScene().findByPath(path);
}
}  // namespace

void probeBackend(engine::DesktopBackend* backend) { g_backend = backend; }

}  // namespace web

extern "C" {
// "x y width height" in the page's CSS pixels of the element at a scene path as the last
// frame drew it; "" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* tendays_ui_rect(const char* path) {
    web::g_answer.clear();
    engine::GameObject* go = web::objectAt(path);
    if (!go || !go->activeInHierarchy() || !web::g_backend) return web::g_answer.c_str();
    const engine::UiNode* node = web::g_backend->layout().find(go);
    if (!node) return web::g_answer.c_str();
    const float s = web::g_backend->window().pointScale();
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", node->screen.x / s, node->screen.y / s,
                  node->screen.width / s, node->screen.height / s);
    web::g_answer = text;
    return web::g_answer.c_str();
}

// 1 when the object at a scene path is active in the scene shown, else 0.
EMSCRIPTEN_KEEPALIVE int tendays_active(const char* path) {
    engine::GameObject* go = web::objectAt(path);
    return go && go->activeInHierarchy() ? 1 : 0;
}

// An integer preference of the store (0 when unset).
EMSCRIPTEN_KEEPALIVE int tendays_pref_int(const char* key) {
    return engine::Runtime::exists() && key ? engine::PlayerPrefs::getInt(key) : 0;
}

// An input axis as the game reads it now, times 1000.
EMSCRIPTEN_KEEPALIVE int tendays_axis_milli(const char* name) {
    return name ? static_cast<int>(engine::Input::getAxis(name) * 1000.0f) : 0;
}

// 1 when the button at a scene path is held down.
EMSCRIPTEN_KEEPALIVE int tendays_button_held(const char* path) {
    engine::GameObject* go = web::objectAt(path);
    auto* button = go ? go->getComponent<engine::Button>() : nullptr;
    return button && button->isHeld() ? 1 : 0;
}
}

extern "C" {
// The game's unscaled clock in milliseconds (frames in a slow browser take longer than
// their game time).
EMSCRIPTEN_KEEPALIVE int tendays_clock_milli(const char*) {
    return engine::Runtime::exists() ? static_cast<int>(engine::Runtime::current().clock().unscaledTime * 1000.0)
                                     : 0;
}
}

namespace web {
namespace {
std::shared_ptr<engine::HttpRequest> g_request;
}
}  // namespace web

extern "C" {
// Starts a GET through the engine's HTTP layer (the browser's fetch) with a body cap of
// `capBytes` (0: the engine's own); tendays_http_result says how it ended.
EMSCRIPTEN_KEEPALIVE void tendays_http_get(const char* url, int capBytes) {
    engine::HttpLimits limits = engine::Http::limits();
    if (capBytes > 0) limits.maxBodyBytes = static_cast<size_t>(capBytes);
    web::g_request = engine::Http::get(url ? url : "", limits);
}

// "pending", "error MESSAGE" or "status N bytes M" for the last tendays_http_get.
EMSCRIPTEN_KEEPALIVE const char* tendays_http_result(const char*) {
    const auto& r = web::g_request;
    if (!r) web::g_answer = "none";
    else if (!r->isDone()) web::g_answer = "pending";
    else if (r->networkError()) web::g_answer = "error " + r->error();
    else web::g_answer = "status " + std::to_string(r->status()) + " bytes " + std::to_string(r->body().size());
    return web::g_answer.c_str();
}
}
