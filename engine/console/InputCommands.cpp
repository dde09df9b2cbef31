// `axis`, `key` and `button`: held input, as a player gives it through a backend, until changed.
// The expression `axis NAME` reads what an axis holds now, whoever holds it (the console, a
// stick, a button that holds an axis).
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/console/TokenStream.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/GameHost.h"
#include "engine/ui/BoundKeys.h"

namespace engine {
namespace {
// Checks for the end of the line before returning, so callers act only on a complete line. Words
// other than down and up are malformed.
bool held(TokenStream& in) {
    const Token& t = in.next("down or up");
    in.expectEnd();
    if (t.isWord("down")) return true;
    if (t.isWord("up")) return false;
    throw ScriptError::malformed("expected down or up, found '" + t.shown() + "'");
}

// The keys a script holds press the buttons content/input.json binds them to, as the
// window's keyboard does; read once per file, from the content the host runs.
struct ScriptKeys {
    bool loaded = false;
    BoundKeys keys;
};
ScriptKeys& scriptKeys() {
    static ScriptKeys k;
    return k;
}

BoundKeys& keysOf(GameHost& host) {
    ScriptKeys& k = scriptKeys();
    if (!k.loaded) {
        k.loaded = true;
        const std::filesystem::path file = host.options().contentDir / "input.json";
        KeyBindings bindings;
        std::string error;
        if (std::filesystem::exists(file) && !bindings.load(file, error)) throw ScriptError::malformed(error);
        k.keys.setBindings(std::move(bindings));
    }
    return k.keys;
}

const bool registered = [] {
    ConsoleRegistry::addReset([] { scriptKeys() = ScriptKeys{}; });
    ConsoleRegistry::addCommand("axis", [](CommandInterpreter&, TokenStream& in) {
        std::string name = in.name("an axis name");
        const double number = in.number("the axis value");
        in.expectEnd();
        if (!(std::abs(number) <= std::numeric_limits<float>::max()))
            throw ScriptError::malformed("the axis value " + formatNumber(number) + " is beyond a float");
        if (!PlayerInput::holdAxis(name, static_cast<float>(number)))
            throw ScriptError::malformed("no input axis named '" + name + "'");
    });
    ConsoleRegistry::addCommand("key", [](CommandInterpreter& ci, TokenStream& in) {
        std::string name = in.name("a key name");
        const bool down = held(in);
        if (!PlayerInput::holdKey(name, down)) throw ScriptError::malformed("no key named '" + name + "'");
        if (auto code = keyFromName(name)) keysOf(ci.host()).key(*code, down);
    });
    ConsoleRegistry::addCommand("button", [](CommandInterpreter&, TokenStream& in) {
        std::string name = in.name("an input button name");
        if (!PlayerInput::holdButton(name, held(in))) throw ScriptError::malformed("no input button named '" + name + "'");
    });
    ConsoleRegistry::addExpression("axis", [](ExpressionEvaluator&, TokenStream& in) {
        std::string name = in.name("an axis name");
        if (!Input::hasAxis(name)) throw ScriptError::malformed("no input axis named '" + name + "'");
        Operand op;
        op.text = "axis " + name;
        op.value = Value(Input::getAxis(name));
        return op;
    });
    return true;
}();
}  // namespace
}  // namespace engine
