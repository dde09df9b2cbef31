// One side of a comparison: a value with the text it was written as, and the one value
// that has no kind of its own, an absent preference (the zero of whatever it meets).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

struct Operand {
    Value value;
    bool absent = false;
    bool literal = false;  // written as a value, not an expression
    std::string text;
    std::vector<std::string> enumNames;  // an enum field's value names: it also compares by name

    // The enum value's name, or null when this is no enum value.
    [[nodiscard]] const std::string* enumName() const;

    // For messages: strings quoted, so "4" and 4 read apart.
    [[nodiscard]] std::string describe() const;
    [[nodiscard]] static std::string describe(const Value& v);
    // The kind as a message names it ("a string").
    [[nodiscard]] static std::string kindOf(const Value& v);
};

}  // namespace engine
