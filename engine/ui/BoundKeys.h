// Keys that press on-screen buttons: a key going down puts a finger on the button its binding
// names (KeyBindings::target), coming up lifts it and clicks. The window's keyboard and pads
// and the console's `key` command hold keys through one of these, so a key does the same
// whichever hands press it. The key itself reaches the game apart from this (PlayerInput).
#pragma once

#include <map>

#include "engine/core/Object.h"
#include "engine/input/KeyBindings.h"

namespace engine {

class BoundKeys {
public:
    void setBindings(KeyBindings bindings) { bindings_ = std::move(bindings); }
    [[nodiscard]] const KeyBindings& bindings() const { return bindings_; }

    // The key went down or up. `click`: an up clicks the button the key holds (false when the
    // release was lost, as when the window loses the focus).
    void key(KeyCode k, bool down, bool click = true);
    // Forgets what the keys hold, touching nothing (a new game host starts from nothing held).
    void forget() { held_.clear(); }

private:
    KeyBindings bindings_;
    std::map<KeyCode, ObjectHandle> held_;  // the object each key holds down
};

}  // namespace engine
