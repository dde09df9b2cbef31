// Converts a value a script wrote to the type a field or an operation's parameter takes:
// numbers to int or float (an int only from a whole number), enum values from their names,
// assets from their names, objects to the component of the class asked for and components
// to their object, element by element for arrays and records.
#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace engine {

class ValueConverter {
public:
    // False with `why` saying what was expected and what was given.
    [[nodiscard]] static bool convert(const Value& in, const TypeDesc& type, Value& out, std::string& why);
};

}  // namespace engine
