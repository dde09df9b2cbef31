/*
 * Converts the state machine's data to and from reflected Values, finds states and parameters by
 * name, and checks a whole controller for mistakes. Each struct travels as an array with one slot
 * per field: type() names the slots, to() fills them and from() reads them by index, so the three
 * must keep the same field order. The lookups scan from the front and return the first match, and
 * validate() builds on them, gathering messages instead of stopping at the first. The
 * registrations at the end make the class and its four data fields known to the asset and
 * reflection systems.
 */
#include "engine/anim/AnimatorController.h"

#include <set>

#include "engine/anim/StateBehaviour.h"

namespace engine {
namespace {
// Slot i, or a null Value when the array is shorter: with two slots, index 2 gives null. The null
// is static because the result is a reference and must outlive the call.
const Value& member(const Value& v, size_t i) {
    static const Value none;
    const auto& m = v.asArray();
    return i < m.size() ? m[i] : none;
}
// Only null takes the fallback. An explicit 0 is kept, so a speed of 0 does not turn into 1.
float floatOr(const Value& v, float fallback) { return v.isNull() ? fallback : v.asFloat(); }
bool boolOr(const Value& v, bool fallback) { return v.isNull() ? fallback : v.asBool(); }
}  // namespace

TypeDesc ValueTraits<AnimatorParameter>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"name", ValueTraits<std::string>::type()},
                 {"type", ValueTraits<AnimatorParameterType>::type()},
                 {"default", ValueTraits<Value>::type()}};
    return t;
}
Value ValueTraits<AnimatorParameter>::to(const AnimatorParameter& p) {
    return std::vector<Value>{p.name, ValueTraits<AnimatorParameterType>::to(p.type), p.defaultValue};
}
AnimatorParameter ValueTraits<AnimatorParameter>::from(const Value& v) {
    AnimatorParameter p;
    p.name = member(v, 0).asString();
    p.type = ValueTraits<AnimatorParameterType>::from(member(v, 1));
    // Kept as given, not converted to the declared type here; null stays null and stands for false
    // or 0.
    p.defaultValue = member(v, 2);
    return p;
}

TypeDesc ValueTraits<AnimatorState>::type() {
    TypeDesc t{ValueKind::Array};
    // Slots 0 to 10, matching the indices in from(). A field added at the end reads as null from
    // shorter arrays, while one inserted earlier shifts every index after it.
    t.members = {{"name", ValueTraits<std::string>::type()},
                 {"clip", ValueTraits<std::shared_ptr<AnimationClip>>::type()},
                 {"length", ValueTraits<float>::type()},
                 {"speed", ValueTraits<float>::type()},
                 {"loop", ValueTraits<bool>::type()},
                 {"rootVelocity", ValueTraits<Vector3>::type()},
                 {"rootTurn", ValueTraits<float>::type()},
                 {"xParameter", ValueTraits<std::string>::type()},
                 {"zParameter", ValueTraits<std::string>::type()},
                 {"turnParameter", ValueTraits<std::string>::type()},
                 {"behaviours", ValueTraits<std::vector<std::string>>::type()}};
    return t;
}
Value ValueTraits<AnimatorState>::to(const AnimatorState& s) {
    return std::vector<Value>{s.name,
                              ValueTraits<std::shared_ptr<AnimationClip>>::to(s.clip),
                              s.length,
                              s.speed,
                              s.loop,
                              s.rootVelocity,
                              s.rootTurn,
                              s.xParameter,
                              s.zParameter,
                              s.turnParameter,
                              ValueTraits<std::vector<std::string>>::to(s.behaviours)};
}
AnimatorState ValueTraits<AnimatorState>::from(const Value& v) {
    AnimatorState s;
    s.name = member(v, 0).asString();
    s.clip = ValueTraits<std::shared_ptr<AnimationClip>>::from(member(v, 1));
    // The fallbacks repeat the member initializers of AnimatorState. Change both together, or a
    // state read from data will differ from one built in code.
    s.length = floatOr(member(v, 2), 1.0f);
    s.speed = floatOr(member(v, 3), 1.0f);
    s.loop = boolOr(member(v, 4), false);
    s.rootVelocity = member(v, 5).asVector3();
    s.rootTurn = floatOr(member(v, 6), 0.0f);
    s.xParameter = member(v, 7).asString();
    s.zParameter = member(v, 8).asString();
    s.turnParameter = member(v, 9).asString();
    s.behaviours = ValueTraits<std::vector<std::string>>::from(member(v, 10));
    return s;
}

TypeDesc ValueTraits<AnimatorCondition>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"parameter", ValueTraits<std::string>::type()},
                 {"mode", ValueTraits<AnimatorConditionMode>::type()},
                 {"threshold", ValueTraits<float>::type()}};
    return t;
}
Value ValueTraits<AnimatorCondition>::to(const AnimatorCondition& c) {
    return std::vector<Value>{c.parameter, ValueTraits<AnimatorConditionMode>::to(c.mode), c.threshold};
}
AnimatorCondition ValueTraits<AnimatorCondition>::from(const Value& v) {
    AnimatorCondition c;
    c.parameter = member(v, 0).asString();
    c.mode = ValueTraits<AnimatorConditionMode>::from(member(v, 1));
    c.threshold = floatOr(member(v, 2), 0.0f);
    return c;
}

TypeDesc ValueTraits<AnimatorTransition>::type() {
    TypeDesc t{ValueKind::Array};
    t.members = {{"from", ValueTraits<std::string>::type()},
                 {"to", ValueTraits<std::string>::type()},
                 {"conditions", ValueTraits<std::vector<AnimatorCondition>>::type()},
                 {"hasExitTime", ValueTraits<bool>::type()},
                 {"exitTime", ValueTraits<float>::type()},
                 {"duration", ValueTraits<float>::type()},
                 {"canTransitionToSelf", ValueTraits<bool>::type()}};
    return t;
}
Value ValueTraits<AnimatorTransition>::to(const AnimatorTransition& t) {
    return std::vector<Value>{t.from,        t.to,       ValueTraits<std::vector<AnimatorCondition>>::to(t.conditions),
                              t.hasExitTime, t.exitTime, t.duration,
                              t.canTransitionToSelf};
}
AnimatorTransition ValueTraits<AnimatorTransition>::from(const Value& v) {
    AnimatorTransition t;
    t.from = member(v, 0).asString();
    t.to = member(v, 1).asString();
    t.conditions = ValueTraits<std::vector<AnimatorCondition>>::from(member(v, 2));
    t.hasExitTime = boolOr(member(v, 3), false);
    t.exitTime = floatOr(member(v, 4), 1.0f);
    t.duration = floatOr(member(v, 5), 0.0f);
    // An omitted flag reads as true, so data has to say false to opt out.
    t.canTransitionToSelf = boolOr(member(v, 6), true);
    return t;
}

// Exact, case-sensitive match; -1 when there is none. With duplicate names the later state cannot
// be reached this way.
int AnimatorController::stateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the parameters vector, so adding or removing parameters can invalidate
// it.
const AnimatorParameter* AnimatorController::parameter(const std::string& paramName) const {
    for (const auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

// Gives -1 only when there are no states. An unknown name falls back to the first state: with Idle
// and Walk, "Walk" gives 1 and "Run" gives 0.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    int i = stateIndex(defaultState);
    return i < 0 ? 0 : i;
}

std::vector<std::string> AnimatorController::validate() const {
    std::vector<std::string> out;
    // Shared by parameters and states; the "p:" and "s:" prefixes keep them apart, so a parameter
    // and a state may both be called "Speed".
    std::set<std::string> seen;
    for (const auto& p : parameters)
        if (p.name.empty()) out.push_back("a parameter has no name");
        else if (!seen.insert("p:" + p.name).second) out.push_back("parameter '" + p.name + "' is declared twice");
    for (const auto& s : states) {
        // Empty and reserved names never enter the set, so two nameless states give two "no name"
        // messages and no duplicate. "Any" is reserved because a transition's from field uses it
        // for every state.
        if (s.name.empty()) out.push_back("a state has no name");
        else if (s.name == AnimatorTransition::kAnyState) out.push_back("a state may not be named 'Any'");
        else if (!seen.insert("s:" + s.name).second) out.push_back("state '" + s.name + "' is declared twice");
        // Tests the clip's length when there is a clip, else the state's own. Zero passes.
        if (s.duration() < 0) out.push_back("state '" + s.name + "' has a negative length");
        // An empty name means no scaling and is skipped. The null test comes before the type
        // tests, which dereference the lookup's result.
        for (const std::string* p : {&s.xParameter, &s.zParameter, &s.turnParameter})
            if (!p->empty() && (!parameter(*p) || (parameter(*p)->type != AnimatorParameterType::Float &&
                                                   parameter(*p)->type != AnimatorParameterType::Int)))
                out.push_back("state '" + s.name + "': root motion parameter '" + *p + "' is not a number parameter");
        for (const std::string& b : s.behaviours)
            if (!StateBehaviours::exists(b)) out.push_back("state '" + s.name + "': unknown state behaviour '" + b + "'");
    }
    // An empty default is valid and means the first state. An unknown one is reported here
    // although defaultStateIndex() would still return 0.
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        out.push_back("default state '" + defaultState + "' does not exist");
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        // Transitions have no name, so messages give the zero-based position: the third one starts
        // with "transitions[2]: ".
        const std::string where = "transitions[" + std::to_string(i) + "]: ";
        if (t.from != AnimatorTransition::kAnyState && stateIndex(t.from) < 0)
            out.push_back(where + "from state '" + t.from + "' does not exist");
        if (stateIndex(t.to) < 0) out.push_back(where + "to state '" + t.to + "' does not exist");
        // Such a transition would have nothing to hold it back.
        if (t.conditions.empty() && !t.hasExitTime) out.push_back(where + "has neither a condition nor an exit time");
        for (const auto& c : t.conditions) {
            const AnimatorParameter* p = parameter(c.parameter);
            if (!p) {
                out.push_back(where + "condition on unknown parameter '" + c.parameter + "'");
                // The type check below dereferences p, so go on to the next condition.
                continue;
            }
            using T = AnimatorParameterType;
            using M = AnimatorConditionMode;
            bool fits = false;
            switch (c.mode) {
                case M::If:
                // Both modes accept a bool, but a trigger fits If alone: IfNot on trigger "die" is
                // reported as "condition IfNot does not fit Trigger parameter 'die'".
                case M::IfNot: fits = p->type == T::Bool || (p->type == T::Trigger && c.mode == M::If); break;
                case M::Greater:
                case M::Less: fits = p->type == T::Float || p->type == T::Int; break;
                case M::Equals:
                // Float parameters are refused here, although the threshold itself is a float.
                case M::NotEqual: fits = p->type == T::Int; break;
            }
            // The enum values index the name lists, so those lists must stay in declaration order.
            if (!fits)
                out.push_back(where + "condition " + EnumNames<M>::names()[static_cast<size_t>(c.mode)] + " does not fit " +
                              EnumNames<T>::names()[static_cast<size_t>(p->type)] + " parameter '" + c.parameter + "'");
        }
    }
    return out;
}

namespace {
// The comma expression drops the result of add() and yields true, which gives the call a variable
// to initialize and so runs it during static initialization.
const bool controllerType = (AssetTypes::add<AnimatorController>("AnimatorController"), true);
}

// The strings are the keys used in asset files, so changing one changes the file format, while
// renaming a member does not.
REGISTER_CLASS_AS(AnimatorController, Asset, "AnimatorController") {
    field("parameters", &AnimatorController::parameters);
    field("states", &AnimatorController::states);
    field("transitions", &AnimatorController::transitions);
    field("defaultState", &AnimatorController::defaultState);
}

}  // namespace engine
