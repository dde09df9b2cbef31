/*
 * Gives each Object a slot in one process-wide table on construction and takes it back on
 * destruction, reusing the most recently freed slot first.
 */
#include "engine/core/Object.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::slots() {
    // Starting with one slot occupies index 0, so add never hands it out.
    static std::vector<Slot> s(1);
    return s;
}
std::vector<uint32_t>& ObjectTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectHandle ObjectTable::add(Object* obj) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = obj;
    return {index, s[index].generation};
}

void ObjectTable::remove(ObjectHandle h) {
    auto& s = slots();
    if (h.index == 0 || h.index >= s.size() || s[h.index].generation != h.generation) return;
    s[h.index].object = nullptr;
    // After this step an old handle {1, 1} no longer matches, and the next add returns {1, 2}.
    s[h.index].generation++;
    freeList().push_back(h.index);
}

Object::Object() : handle_(ObjectTable::add(this)) {}
Object::~Object() { ObjectTable::remove(handle_); }

}  // namespace engine
