// Multicast events (the game's static broadcasts). Handlers run synchronously in the order
// they were added; removal matches the same object and operation (the last such handler).
// A raise calls the handlers present when it began: changes made by a handler apply from the
// next raise, and a handler whose object has been destroyed is skipped.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    template <class C>
    void add(C* target, void (C::*op)(Args...)) {
        Handler h;
        h.target = target;
        h.key = keyOf(op);
        if constexpr (std::is_base_of_v<Object, C>) h.owner = static_cast<Object*>(target)->handle();
        h.fn = [target, op](Args... a) { (target->*op)(a...); };
        handlers_.push_back(std::move(h));
    }
    template <class C>
    void remove(C* target, void (C::*op)(Args...)) {
        removeMatching(target, keyOf(op));
    }
    void add(void (*fn)(Args...)) {
        Handler h;
        h.key = keyOf(fn);
        h.fn = fn;
        handlers_.push_back(std::move(h));
    }
    void remove(void (*fn)(Args...)) { removeMatching(nullptr, keyOf(fn)); }

    // A handler identified by an explicit token (for lambdas): remove with the same token.
    void add(const void* token, Function fn) {
        Handler h;
        h.target = token;
        h.fn = std::move(fn);
        handlers_.push_back(std::move(h));
    }
    void remove(const void* token) { removeMatching(token, Key{}); }

    void raise(Args... args) {
        if (handlers_.empty()) return;
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) {
            if (!h.owner.isNull() && ObjectTable::get(h.owner) == nullptr) continue;
            h.fn(args...);
        }
    }

    [[nodiscard]] size_t size() const { return handlers_.size(); }
    [[nodiscard]] bool empty() const { return handlers_.empty(); }
    void clear() { handlers_.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*) + sizeof(void*)>;
    struct Handler {
        const void* target = nullptr;
        Key key{};
        ObjectHandle owner;
        Function fn;
    };
    template <class P>
    static Key keyOf(P p) {
        static_assert(sizeof(P) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &p, sizeof(P));
        return k;
    }
    void removeMatching(const void* target, const Key& key) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->target == target && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    std::vector<Handler> handlers_;
};

}  // namespace engine
