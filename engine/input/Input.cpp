/*
 * Answers game code's input questions from the InputSystem of the current runtime, which it looks
 * up afresh on each call, so no input state is kept here. Queries by name report an unknown name
 * and read false or 0, while setKey, setButton, setAxis and the has* checks return false for one
 * and leave the reporting to the caller.
 */
#include "engine/input/Input.h"

#include <cassert>

#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {
InputSystem& input() {
    // Needs a current runtime with the system registered; the assert tests for the system only in
    // builds without NDEBUG.
    InputSystem* s = Runtime::current().system<InputSystem>();
    assert(s && "the input system is not registered");
    return *s;
}

const InputSystem::Switch* keyNamed(std::string_view name) {
    auto k = keyFromName(name);
    if (!k) {
        input().reportUnknown("Input key", name);
        return nullptr;
    }
    return &input().key(*k);
}

const InputSystem::Switch* buttonNamed(std::string_view name) {
    const InputSystem::Switch* b = input().button(name);
    if (!b) input().reportUnknown("Input button", name);
    return b;
}
}  // namespace

bool Input::getKey(KeyCode key) { return input().key(key).held; }
// The edges change only when beginFrame latches them: a key pressed and let go between two latches
// reads held false, but down and up both true for the next frame.
bool Input::getKeyDown(KeyCode key) { return input().key(key).down; }
bool Input::getKeyUp(KeyCode key) { return input().key(key).up; }

bool Input::getKey(std::string_view name) {
    const auto* k = keyNamed(name);
    return k && k->held;
}
bool Input::getKeyDown(std::string_view name) {
    const auto* k = keyNamed(name);
    return k && k->down;
}
bool Input::getKeyUp(std::string_view name) {
    const auto* k = keyNamed(name);
    return k && k->up;
}

bool Input::getButton(std::string_view name) {
    const auto* b = buttonNamed(name);
    return b && b->held;
}
bool Input::getButtonDown(std::string_view name) {
    const auto* b = buttonNamed(name);
    return b && b->down;
}
bool Input::getButtonUp(std::string_view name) {
    const auto* b = buttonNamed(name);
    return b && b->up;
}

float Input::getAxis(std::string_view name) {
    const InputSystem::Axis* a = input().axis(name);
    if (!a) {
        input().reportUnknown("Input axis", name);
        return 0;
    }
    return a->value;
}

void Input::setKey(KeyCode key, bool held) { input().setKey(key, held); }

bool Input::setKey(std::string_view name, bool held) {
    auto k = keyFromName(name);
    if (!k) return false;
    input().setKey(*k, held);
    return true;
}

bool Input::setButton(std::string_view name, bool held) { return input().setButton(name, held); }
bool Input::setAxis(std::string_view name, float value) { return input().setAxis(name, value); }
bool Input::hasAxis(std::string_view name) { return input().axis(name) != nullptr; }
bool Input::hasButton(std::string_view name) { return input().button(name) != nullptr; }
// A name already in the catalogue keeps its value and its stick flag, whatever `stick` says here.
void Input::defineAxis(const std::string& name, bool stick) { input().defineAxis(name, stick); }

}  // namespace engine
