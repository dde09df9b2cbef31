// `axis`, `key` and `button`: held input, as a player gives it through a backend, until changed.
// The expression `axis NAME` reads what an axis holds now, whoever holds it (the console, a
// stick, a button that holds an axis).
#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/console/TokenStream.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"

namespace engine {
namespace {
bool held(TokenStream& in) {
    const Token& t = in.next("down or up");
    in.expectEnd();
    if (t.isWord("down")) return true;
    if (t.isWord("up")) return false;
    throw ScriptError::malformed("expected down or up, found '" + t.shown() + "'");
}

const bool registered = [] {
    ConsoleRegistry::addCommand("axis", [](CommandInterpreter&, TokenStream& in) {
        std::string name = in.name("an axis name");
        float value = static_cast<float>(in.number("the axis value"));
        in.expectEnd();
        if (!PlayerInput::holdAxis(name, value)) throw ScriptError::malformed("no input axis named '" + name + "'");
    });
    ConsoleRegistry::addCommand("key", [](CommandInterpreter&, TokenStream& in) {
        std::string name = in.name("a key name");
        if (!PlayerInput::holdKey(name, held(in))) throw ScriptError::malformed("no key named '" + name + "'");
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
