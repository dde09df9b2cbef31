// `REF.param.NAME` on an animation state machine: its parameters read with their own types
// and written through its conversion (a trigger takes true to set, false to reset). On a
// machine without a controller an unwritten parameter reads as null.
#include "engine/anim/Animator.h"
#include "engine/console/ExpressionEvaluator.h"
#include "engine/console/ScriptError.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
const bool registered = ExpressionEvaluator::addMemberHook([](Object& owner, const std::string& member,
                                                              ExpressionEvaluator::Cursor& out) {
    auto* animator = dynamic_cast<Animator*>(&owner);
    if (!animator || member != "param") return false;
    ObjectHandle h = animator->handle();
    out.members = [h](const std::string& name, const std::string& text) {
        auto* a = static_cast<Animator*>(ObjectTable::get(h));
        if (!a) throw ScriptError::failed(text + ": the Animator is gone");
        // Without a controller a parameter comes into being when first written.
        if (!a->hasParameter(name) && a->controller())
            throw ScriptError::malformed("the Animator on " + a->gameObject()->path() + " has no parameter '" + name + "'");
        ExpressionEvaluator::Cursor c;
        c.value = a->parameter(name);
        c.write = [h, name, text](const Value& v) {
            auto* target = static_cast<Animator*>(ObjectTable::get(h));
            std::string error;
            if (!target) throw ScriptError::failed(text + ": the Animator is gone");
            if (!target->setParameter(name, v, &error)) throw ScriptError::malformed(text + ": " + error);
        };
        return c;
    };
    return true;
});
}  // namespace
}  // namespace engine
