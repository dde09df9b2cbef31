/*
 * Calls registered operations by name with at most one loosely typed argument. invoke picks an
 * overload with find, has coerce turn the argument into the parameter's type and then runs the
 * operation; sendToComponents repeats this for the components of one object that have the
 * operation. No state is kept between calls. A failed call comes back as false plus a text, which
 * invoke prefixes with the class and operation name.
 */
#include "engine/scene/OperationCall.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// Only the first overload without parameters and the first with one are considered. Given open()
// and open(int), null picks open() and 3 picks open(int); given open() alone, 3 finds nothing and
// the result is null.
const OperationInfo* OperationCall::find(const ClassInfo& cls, const std::string& op, const Value& arg) {
    const OperationInfo* none = nullptr;
    const OperationInfo* one = nullptr;
    for (const OperationInfo* o : cls.findOperations(op)) {
        if (o->params.empty() && !none) none = o;
        if (o->params.size() == 1 && !one) one = o;
    }
    if (arg.isNull()) return none ? none : one;
    return one;
}

// Switches on the wanted kind, then checks whether the incoming kind fits it. `out` is written
// only on success and `error` only on failure.
bool OperationCall::coerce(const Value& in, const TypeDesc& type, Value& out, std::string& error) {
    const ValueKind from = in.kind();
    auto fail = [&](const char* expected) {
        error = std::string("argument ") + (in.isNull() ? "null" : "'" + in.toString() + "'") + " is not " + expected;
        return false;
    };
    switch (type.kind) {
        case ValueKind::Null:
            out = in;
            return true;
        case ValueKind::Bool:
            if (from == ValueKind::Null || from == ValueKind::Bool || from == ValueKind::Int || from == ValueKind::Float) {
                out = in.asBool();
                return true;
            }
            return fail("a bool");
        case ValueKind::Int:
            // An enum parameter takes the exact name and passes its position in enumNames: with
            // the names Easy and Hard, "Hard" becomes 1. Numbers skip this branch and are not
            // checked against the names.
            if (from == ValueKind::String && !type.enumNames.empty()) {
                for (size_t i = 0; i < type.enumNames.size(); ++i)
                    if (type.enumNames[i] == in.asString()) {
                        out = static_cast<int32_t>(i);
                        return true;
                    }
                return fail("one of the enum's names");
            }
            if (from == ValueKind::Null || from == ValueKind::Int || from == ValueKind::Float || from == ValueKind::Bool) {
                out = in.asInt();
                return true;
            }
            return fail("an integer");
        case ValueKind::Float:
            if (from == ValueKind::Null || from == ValueKind::Int || from == ValueKind::Float) {
                out = in.asFloat();
                return true;
            }
            return fail("a number");
        case ValueKind::String:
            if (from == ValueKind::Null || from == ValueKind::String) {
                out = in.asString();
                return true;
            }
            return fail("a string");
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Color:
            // Null becomes the type's default value. The three kinds do not convert into each
            // other, so a Vector2 is refused for a Vector3.
            if (from == ValueKind::Null) {
                out = type.kind == ValueKind::Vector2   ? Value(Vector2{})
                      : type.kind == ValueKind::Vector3 ? Value(Vector3{})
                                                        : Value(Color{});
                return true;
            }
            if (from == type.kind) {
                out = in;
                return true;
            }
            return fail(Value::kindName(type.kind));
        case ValueKind::Object: {
            if (from == ValueKind::Null) {
                out = Value();
                return true;
            }
            if (from != ValueKind::Object) return fail("an object reference");
            Object* o = in.asObject();
            const ClassInfo* want = type.refClass();
            // With no object to look at, or no class to compare it with, the reference passes
            // unchecked.
            if (!o || !want) {
                out = in;
                return true;
            }
            if (o->classInfo() && o->classInfo()->isA(want)) {
                out = in;
                return true;
            }
            // A binding names an object; the operation may want one of its components.
            GameObject* go = dynamic_cast<GameObject*>(o);
            // A component stands for its owner here, so a reference to one component can also
            // reach its GameObject or a sibling component.
            if (!go)
                if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
            if (go && want == go->classInfo()) {
                out = Value(static_cast<const Object*>(go));
                return true;
            }
            if (go)
                if (Component* c = go->getComponent(*want)) {
                    out = Value(static_cast<const Object*>(c));
                    return true;
                }
            return fail(("a " + want->name).c_str());
        }
        case ValueKind::Asset:
            if (from == ValueKind::Null || from == ValueKind::Asset) {
                out = in;
                return true;
            }
            return fail(("a " + type.name()).c_str());
        case ValueKind::Array:
            // The elements are passed on as they are; none is converted.
            if (from == ValueKind::Null || from == ValueKind::Array) {
                out = from == ValueKind::Null ? Value(std::vector<Value>{}) : in;
                return true;
            }
            return fail("an array");
    }
    return fail(type.name().c_str());
}

bool OperationCall::invoke(Object* target, const ClassInfo& cls, const std::string& op, const Value& arg,
                           std::string& error) {
    const OperationInfo* info = find(cls, op, arg);
    if (!info) {
        // find gives null both for an unknown name and for a known one without a fitting overload;
        // looking the name up again tells them apart.
        error = cls.findOperations(op).empty() ? cls.name + " has no operation '" + op + "'"
                                               : cls.name + "." + op + " takes no argument";
        return false;
    }
    if (!info->isStatic && !target) {
        error = cls.name + "." + op + " needs an instance";
        return false;
    }
    std::vector<Value> args;
    // find returns only operations with zero or one parameter, so params[0] is the sole one.
    if (!info->params.empty()) {
        Value converted;
        if (!coerce(arg, info->params[0], converted, error)) {
            error = cls.name + "." + op + ": " + error;
            return false;
        }
        args.push_back(std::move(converted));
    }
    info->invoke(target, args);
    return true;
}

int OperationCall::sendToComponents(GameObject& go, const std::string& op, const Value& arg, std::string& error) {
    // Handles first: an operation may add or destroy components of this very object.
    std::vector<ObjectHandle> targets;
    for (const auto& c : go.components())
        if (const ClassInfo* cls = c->classInfo(); cls && find(*cls, op, arg)) targets.push_back(c->handle());
    int called = 0;
    for (ObjectHandle h : targets) {
        auto* c = dynamic_cast<Component*>(ObjectTable::get(h));
        if (!c) continue;
        std::string err;
        // Each call gets a text of its own because invoke overwrites it. Failures are joined with
        // "; " and do not stop the calls that follow.
        if (invoke(c, *c->classInfo(), op, arg, err)) ++called;
        else error += (error.empty() ? "" : "; ") + err;
    }
    return called;
}

}  // namespace engine
