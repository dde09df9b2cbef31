/*
 * Connects a binding's stored names to a live object and class, then checks or calls the
 * operation. check() and invoke() both start with resolve(), so they report the same target and
 * class problems. The ValueTraits functions turn a binding into a list of values and back, by
 * position.
 */
#include "engine/ui/ButtonBinding.h"

#include "engine/scene/OperationCall.h"

namespace engine {
namespace {
struct Resolved {
    Object* object = nullptr;
    const ClassInfo* cls = nullptr;
};

// Success leaves `error` untouched and callers read any text in it as failure, so it must come in
// empty.
Resolved resolve(const ButtonBinding& b, std::string& error) {
    GameObject* go = b.target.get();
    if (!go) {
        error = "no target object";
        return {};
    }
    if (b.className.empty()) return {go, go->classInfo()};
    const ClassInfo* cls = Registry::find(b.className);
    if (!cls) {
        error = "unknown class '" + b.className + "'";
        return {};
    }
    // A null object is a valid result here, so callers test the error and not the object.
    if (cls->isStaticClass) return {nullptr, cls};
    Component* c = go->getComponent(*cls);
    if (!c) error = go->path() + " has no " + b.className;
    return {c, cls};
}
}  // namespace

std::string ButtonBinding::check() const {
    std::string error;
    Resolved r = resolve(*this, error);
    if (!error.empty()) return error;
    if (op.empty()) return "no operation named";
    const OperationInfo* info = OperationCall::find(*r.cls, op, arg);
    // No match has two causes, told apart by looking the name up without the argument.
    if (!info)
        return r.cls->findOperations(op).empty() ? r.cls->name + " has no operation '" + op + "'"
                                                 : r.cls->name + "." + op + " takes no argument";
    if (!info->params.empty()) {
        Value converted;
        // Only tests that the argument converts to the first parameter's type; the converted value
        // is dropped.
        if (!OperationCall::coerce(arg, info->params[0], converted, error)) return r.cls->name + "." + op + ": " + error;
    }
    return {};
}

bool ButtonBinding::invoke(std::string& error) const {
    Resolved r = resolve(*this, error);
    if (!error.empty()) return false;
    return OperationCall::invoke(r.object, *r.cls, op, arg, error);
}

TypeDesc ValueTraits<ButtonBinding>::type() {
    TypeDesc t{ValueKind::Array};
    // The order here must match to() and from(), which know members only by index.
    t.members = {{"target", ValueTraits<Ref<GameObject>>::type()},
                 {"class", ValueTraits<std::string>::type()},
                 {"op", ValueTraits<std::string>::type()},
                 {"arg", ValueTraits<Value>::type()}};
    return t;
}

Value ValueTraits<ButtonBinding>::to(const ButtonBinding& b) {
    return std::vector<Value>{ValueTraits<Ref<GameObject>>::to(b.target), b.className, b.op, b.arg};
}

ButtonBinding ValueTraits<ButtonBinding>::from(const Value& v) {
    const auto& m = v.asArray();
    ButtonBinding b;
    // A short list keeps the defaults for the rest: with two members, `op` stays empty and check()
    // reports that no operation is named.
    if (m.size() > 0) b.target = ValueTraits<Ref<GameObject>>::from(m[0]);
    if (m.size() > 1) b.className = m[1].asString();
    if (m.size() > 2) b.op = m[2].asString();
    if (m.size() > 3) b.arg = m[3];
    return b;
}

}  // namespace engine
