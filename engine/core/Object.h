// Base of everything a scene owns (objects and components) and the handle table that lets
// references to them go stale safely: a handle carries a generation, and a destroyed object's
// slot moves to the next generation, so old handles read as absent instead of dangling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ClassInfo;

struct ObjectHandle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
    [[nodiscard]] constexpr bool isNull() const { return index == 0; }
};

class Object;

class ObjectTable {
public:
    static ObjectHandle add(Object* obj);
    static void remove(ObjectHandle h);
    [[nodiscard]] static Object* get(ObjectHandle h) noexcept {
        auto& s = slots();
        if (h.index == 0 || h.index >= s.size()) return nullptr;
        const Slot& slot = s[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectHandle handle() const { return handle_; }
    // The registered class of this object (GameObject or a component class).
    [[nodiscard]] virtual const ClassInfo* classInfo() const = 0;
    [[nodiscard]] virtual std::string displayName() const = 0;

private:
    ObjectHandle handle_;
};

// A weak, typed reference to a scene object or component. Reads as null once the target is
// destroyed. Scenes configure these through reflected fields.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : ObjectHandle{}) {}
    explicit Ref(ObjectHandle h) : h_(h) {}

    [[nodiscard]] T* get() const noexcept { return static_cast<T*>(ObjectTable::get(h_)); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    [[nodiscard]] ObjectHandle handle() const { return h_; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    ObjectHandle h_;
};

}  // namespace engine
