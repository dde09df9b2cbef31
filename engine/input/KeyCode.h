// Keyboard keys and their names. One catalogue serves game code, the console's `key NAME`
// and a desktop backend that will translate its own key events into these codes.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Space, Return, Escape, Tab, Backspace,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "E", "0".."9", "Up", "LeftShift", ...; also the long spellings "Alpha0" and "UpArrow".
[[nodiscard]] std::optional<KeyCode> keyFromName(std::string_view name);
// The short name a key is written with ("E", "0", "Up").
[[nodiscard]] const char* keyName(KeyCode key);

}  // namespace engine
