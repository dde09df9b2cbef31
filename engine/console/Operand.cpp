/*
 * Puts values into words for the console's messages. The member `describe` deals with what only an
 * operand knows, its absence and its enum names, and leaves the rest to the static one, which
 * works on a bare value.
 */
#include "engine/console/Operand.h"

#include "engine/console/Lexer.h"

namespace engine {

const std::string* Operand::enumName() const {
    if (enumNames.empty() || value.kind() != ValueKind::Int) return nullptr;
    int32_t i = value.asInt();
    // The value is the index into the names: with three names, 2 gives the last, while 3 and -1
    // give null. The pointer refers into this operand and must not outlive it.
    return i >= 0 && static_cast<size_t>(i) < enumNames.size() ? &enumNames[static_cast<size_t>(i)] : nullptr;
}

std::string Operand::describe() const {
    if (absent) return "no value (absent)";
    if (const std::string* name = enumName()) return value.toString() + " (" + *name + ")";
    return describe(value);
}

std::string Operand::describe(const Value& v) {
    if (v.kind() == ValueKind::String) return Lexer::quote(v.asString());
    if (v.kind() == ValueKind::Array) {
        std::string s = "[";
        const auto& a = v.asArray();
        // Calls itself for each element, so nested arrays keep their brackets and strings inside
        // them stay quoted.
        for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + describe(a[i]);
        return s + "]";
    }
    return v.toString();
}

std::string Operand::kindOf(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Int:
        case ValueKind::Float: return "a number";
        case ValueKind::Object:
        case ValueKind::Asset:
        // A reference that holds nothing is called null whichever of these kinds it has.
        case ValueKind::Null: return v.isNull() ? "null" : "a reference";
        case ValueKind::Array: return "an array";
        default: return std::string("a ") + Value::kindName(v.kind());
    }
}

}  // namespace engine
