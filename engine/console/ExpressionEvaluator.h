// Evaluates what scenario lines name: literals, expression words (`scene`, `pref KEY`...)
// and references resolved by name against the loaded scenes and the reflection registry,
// and carries out the reads, writes and calls those references lead to.
#pragma once

#include <functional>
#include <string>

#include "engine/console/Chain.h"
#include "engine/console/Operand.h"
#include "engine/console/TokenStream.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameHost;
class GameObject;

class ExpressionEvaluator {
public:
    explicit ExpressionEvaluator(GameHost& host) : host_(host) {}

    [[nodiscard]] GameHost& host() { return host_; }

    // An expression or a literal from the stream. Two to four numbers in a row make one
    // vector (`1 2 3`) or colour.
    Operand operand(TokenStream& in);
    // The value a reference reaches.
    Value resolve(const Chain& chain);
    // The object a reference reaches: the object itself, or a component's object.
    GameObject* objectOf(const Chain& chain);
    // `set`: writes the member the chain ends in, from the rest of the stream.
    void assign(const Chain& chain, TokenStream& value);
    // `call`: the chain ends in an operation's name; the stream holds its arguments.
    Value call(const Chain& chain, TokenStream& args);
    // A value of `type` read from the stream: a literal, a name (an enum value, an asset)
    // or an expression, converted to the type.
    Value valueFor(const TypeDesc& type, TokenStream& in, const std::string& what);

    // Where a chain has got to: the value, how to write it back and, for values whose
    // members are computed (animation parameters), how to reach them.
    struct Cursor {
        Value value;
        const ClassInfo* staticClass = nullptr;
        TypeDesc type;
        bool typed = false;
        std::function<void(const Value&)> write;
        std::function<Cursor(const std::string& member, const std::string& text)> members;
        std::string text;
    };
    // The registered component class of that name; malformed for unknown and static classes.
    [[nodiscard]] static const ClassInfo& componentClass(const std::string& name);

    // Subsystems with members of their own (an animation state machine's `param`) add them
    // here: given the object and the member name, fill the cursor and return true.
    using MemberHook = std::function<bool(Object& owner, const std::string& member, Cursor& out)>;
    static bool addMemberHook(MemberHook hook);

private:
    Cursor walk(const Chain& chain, size_t steps);
    static Value finalValue(const Chain& chain, const Cursor& c);
    Cursor root(const Chain& chain);
    Cursor member(const Cursor& at, const ChainStep& step);
    static Cursor staticField(const FieldInfo& field);
    Cursor index(const Cursor& at, const ChainStep& step);
    Cursor component(const Cursor& at, const ChainStep& step);
    Value invoke(const Cursor& target, const std::string& name, const std::string& text, TokenStream& args);

    GameHost& host_;
};

}  // namespace engine
