// Calling a registered operation by name with one optional argument, as data asks for it:
// button bindings, animation events and the like. Picks the overload by argument count and
// converts the argument to the parameter's type; failures come back as text for the caller
// to report with its own context.
#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

class OperationCall {
public:
    // A null argument calls the operation without one, or passes the parameter's zero value
    // when the operation needs one; any other argument needs a one-parameter operation.
    [[nodiscard]] static const OperationInfo* find(const ClassInfo& cls, const std::string& op, const Value& arg);
    // Converts `in` to `type` (numbers between kinds, enum names, a GameObject to one of its
    // components and back). False with `error` set when it cannot.
    static bool coerce(const Value& in, const TypeDesc& type, Value& out, std::string& error);
    // Calls `op` on `target` (an instance of `cls`, or null for a static operation).
    static bool invoke(Object* target, const ClassInfo& cls, const std::string& op, const Value& arg,
                       std::string& error);
    // Calls `op` on every component of `go` whose class has it, enabled or not (the object
    // itself is what is live); returns how many were called. Errors of a conversion are appended to `error`.
    static int sendToComponents(GameObject& go, const std::string& op, const Value& arg, std::string& error);
};

}  // namespace engine
