#include "engine/session/StateDigest.h"

#include <cstdio>
#include <cstring>

#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
class Fnv {
public:
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ULL;
        }
    }
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("", 1);  // a terminator, so "ab"+"c" and "a"+"bc" differ
    }
    void number(float v) {
        if (v == 0.0f) v = 0.0f;  // -0 and 0 are the same place
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void integer(int64_t v) { bytes(&v, sizeof v); }
    [[nodiscard]] uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};
}  // namespace

std::string StateDigest::of(GameHost& host) {
    Fnv h;
    for (const auto& [key, stored] : host.prefs().values()) {
        h.text(key);
        h.integer(static_cast<int64_t>(stored.index()));
        if (const auto* i = std::get_if<int32_t>(&stored)) h.integer(*i);
        if (const auto* f = std::get_if<float>(&stored)) h.number(*f);
        if (const auto* s = std::get_if<std::string>(&stored)) h.text(*s);
    }
    Scene& scene = host.runtime().scene();
    h.text(scene.name());
    for (const auto& go : scene.objects()) {
        if (go->isDestroyed()) continue;
        h.text(go->path());
        h.integer(go->activeSelf() ? 1 : 0);
        Vector3 p = go->transform()->position();
        h.number(p.x);
        h.number(p.y);
        h.number(p.z);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.value()));
    return hex;
}

}  // namespace engine
