/*
 * Turns bound keys into pointer presses: a key going down sends Down to its target and keeps the
 * handle, and its release sends Up to that same object, even if rebound meanwhile.
 */
#include "engine/ui/BoundKeys.h"

#include "engine/input/PlayerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerClick.h"

namespace engine {

namespace {
GameObject* objectOf(ObjectHandle h) { return dynamic_cast<GameObject*>(ObjectTable::get(h)); }
}  // namespace

void BoundKeys::key(KeyCode k, bool down, bool click) {
    if (down) {
        // A repeated down while held sends no second Down.
        if (held_.count(k)) return;
        if (GameObject* target = bindings_.target(k)) {
            held_[k] = target->handle();
            PlayerInput::pointer(*target, PointerPhase::Down, {});
        }
        return;
    }
    auto it = held_.find(k);
    if (it == held_.end()) return;
    ObjectHandle h = it->second;
    // Forgotten even when the target is gone or inactive, or the key's next press would be
    // ignored.
    held_.erase(it);
    if (GameObject* target = objectOf(h); target && target->activeInHierarchy()) {
        PlayerInput::pointer(*target, PointerPhase::Up, {});
        // What the finger's lifting did may have hidden or destroyed the button.
        if (click && (target = objectOf(h)) && target->activeInHierarchy()) clickOn(target);
    }
}

}  // namespace engine
