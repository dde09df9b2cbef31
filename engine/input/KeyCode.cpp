/*
 * Maps key codes to short names and back through one table indexed by the enum's value.
 * keyFromName() searches it in order and then tries the long spellings; keyName() indexes it
 * directly.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

const std::array<const char*, kKeyCount>& names() {
    // The order must match KeyCode exactly. A code added to the enum without a name here would
    // shift the names after it or leave a null at the end.
    static const std::array<const char*, kKeyCount> table = {
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "Up", "Down", "Left", "Right",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
        "Space", "Return", "Escape", "Tab", "Backspace",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    };
    return table;
}
}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    const auto& table = names();
    // Starts at 1 so that the text "None" is not accepted as a key.
    for (size_t i = 1; i < kKeyCount; ++i)
        if (name == table[i]) return static_cast<KeyCode>(i);
    // Long spellings that game code is used to.
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    // "UpArrow" is cut to "Up" and looked up again. The range check then refuses other keys, so
    // "AArrow" does not become A; it relies on Up to Right being adjacent in the enum.
    if (name.size() > 5 && name.substr(name.size() - 5) == "Arrow") {
        auto k = keyFromName(name.substr(0, name.size() - 5));
        if (k && *k >= KeyCode::Up && *k <= KeyCode::Right) return k;
    }
    return std::nullopt;
}

const char* keyName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kKeyCount ? names()[i] : "None";
}

}  // namespace engine
