/*
 * Feeds the host's preferences and then its current scene into one running hash and prints the
 * result. The order of the calls is part of the result, so adding, dropping or reordering them
 * gives digests that no longer match those stored in earlier recordings.
 */
#include "engine/session/StateDigest.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Fnv.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// The digest's pieces: a text ends with a terminator, so "ab"+"c" and "a"+"bc" differ.
class Digest {
public:
    void text(const std::string& s) {
        fnv_.bytes(s);
        // The length of 1 takes in the literal's null byte, which is the terminator.
        fnv_.bytes("", 1);
    }
    void number(float v) {
        // -0 compares equal to 0, so the assignment replaces its bit pattern with that of +0
        // before hashing.
        if (v == 0.0f) v = 0.0f;  // -0 and 0 are the same place
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        fnv_.bytes(&bits, sizeof bits);
    }
    void integer(int64_t v) { fnv_.bytes(&v, sizeof v); }
    [[nodiscard]] uint64_t value() const { return fnv_.value(); }

private:
    Fnv1a fnv_;
};
}  // namespace

std::string StateDigest::of(GameHost& host) {
    Digest h;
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
    // Sixteen digits and the null; %016 pads with zeros, so the length never varies.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h.value()));
    return hex;
}

}  // namespace engine
