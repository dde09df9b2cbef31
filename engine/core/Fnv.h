// 64-bit FNV-1a, fed piece by piece: digests of data the game writes itself (cache files,
// session end states), never of anything that must resist tampering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Fnv1a {
public:
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ULL;
        }
    }
    void bytes(std::string_view s) { bytes(s.data(), s.size()); }
    [[nodiscard]] uint64_t value() const { return hash_; }

    [[nodiscard]] static uint64_t of(std::string_view s) {
        Fnv1a h;
        h.bytes(s);
        return h.value();
    }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace engine
