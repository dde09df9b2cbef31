/*
 * Runs a controller's state machine. advance() moves the current state's time, fires its clip's
 * events, applies root motion, tells the state's behaviours and then takes at most one transition.
 * setController() carries matching parameters over before compile() resolves names into pointers
 * into params_, which the steps then read. play() and transitions both change state through
 * enter(), which calls no hooks itself. Events and hooks run game code that may swap the
 * controller, change state or destroy the animator, so a step checks for that after calling them
 * and ends if it happened.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/RootMotionReceiver.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OperationCall.h"

namespace engine {
namespace {
// Built on first use, so an animator constructed while statics are initialised finds the list
// ready.
std::vector<Animator*>& animators() {
    static std::vector<Animator*> v;
    return v;
}

using T = AnimatorParameterType;

const char* typeName(T t) {
    switch (t) {
        case T::Float: return "Float";
        case T::Int: return "Int";
        case T::Bool: return "Bool";
        case T::Trigger: return "Trigger";
    }
    return "?";
}

Value zeroOf(T t) {
    switch (t) {
        case T::Float: return 0.0f;
        case T::Int: return int32_t{0};
        default: return false;
    }
}

Value convert(const Value& v, T t) {
    switch (t) {
        case T::Float: return v.asFloat();
        case T::Int: return v.asInt();
        default: return v.asBool();
    }
}
}  // namespace

Animator::Animator() { animators().push_back(this); }
Animator::~Animator() { std::erase(animators(), this); }
const std::vector<Animator*>& Animator::all() { return animators(); }

// insert() reports true for a new key alone, so a call repeated each frame does not fill the log.
void Animator::warnOnce(const std::string& key, const std::string& text) const {
    if (warned_.insert(key).second) Log::warning(text);
}

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    // With no state left, enter() below records -1 as the previous state, so nothing of the old
    // controller's states is looked up in the new one.
    state_ = -1;
    enterPending_ = false;
    behaviours_.clear();
    if (!controller_) return;
    std::map<std::string, Param> next;
    for (const AnimatorParameter& p : controller_->parameters) {
        auto old = params_.find(p.name);
        // A value set earlier survives if name and type both match; otherwise the default applies,
        // or zero when it is null.
        if (old != params_.end() && old->second.first == p.type) next[p.name] = old->second;
        else next[p.name] = {p.type, p.defaultValue.isNull() ? zeroOf(p.type) : convert(p.defaultValue, p.type)};
    }
    // Must come before compile(), which takes pointers to the entries of this map.
    params_ = std::move(next);
    compile();
    for (const AnimatorState& st : controller_->states) {
        // A state without behaviours still gets an empty list, because behaviours_ is indexed by
        // state number.
        auto& list = behaviours_.emplace_back();
        for (const std::string& b : st.behaviours)
            if (auto made = StateBehaviours::make(b)) list.push_back(std::move(made));
    }
    enter(controller_->defaultStateIndex(), 0, 0);
}

// Gives null, after one warning, when the write must be dropped. Without a controller an unknown
// name is created with the setter's type; with one, the controller's parameters are the full set.
Animator::Param* Animator::writable(const std::string& name, T type) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        if (controller_) {
            warnOnce("missing:" + name, "Parameter '" + name + "' does not exist on " + displayName());
            return nullptr;
        }
        it = params_.emplace(name, Param{type, zeroOf(type)}).first;
    }
    if (it->second.first != type) {
        warnOnce("type:" + name, "Parameter '" + name + "' of " + displayName() + " is a " + typeName(it->second.first) +
                                     ", not a " + typeName(type));
        return nullptr;
    }
    return &it->second;
}

const Animator::Param* Animator::readable(const std::string& name, T type) const {
    auto it = params_.find(name);
    if (it == params_.end() || it->second.first != type) {
        warnOnce("read:" + name, "Parameter '" + name + "' of " + displayName() + " is not a " + typeName(type));
        return nullptr;
    }
    return &it->second;
}

void Animator::setBool(const std::string& name, bool v) {
    if (Param* p = writable(name, T::Bool)) p->second = v;
}
void Animator::setFloat(const std::string& name, float v) {
    if (Param* p = writable(name, T::Float)) p->second = v;
}
void Animator::setInteger(const std::string& name, int32_t v) {
    if (Param* p = writable(name, T::Int)) p->second = v;
}
void Animator::setTrigger(const std::string& name) {
    // Stays true from step to step until a transition that tests it is taken or something resets
    // it.
    if (Param* p = writable(name, T::Trigger)) p->second = true;
}
void Animator::resetTrigger(const std::string& name) {
    if (Param* p = writable(name, T::Trigger)) p->second = false;
}
bool Animator::getBool(const std::string& name) const {
    const Param* p = readable(name, T::Bool);
    return p && p->second.asBool();
}
float Animator::getFloat(const std::string& name) const {
    const Param* p = readable(name, T::Float);
    return p ? p->second.asFloat() : 0.0f;
}
int32_t Animator::getInteger(const std::string& name) const {
    const Param* p = readable(name, T::Int);
    return p ? p->second.asInt() : 0;
}

Value Animator::parameter(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? Value() : it->second.second;
}

AnimatorParameterType Animator::parameterType(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? T::Float : it->second.first;
}

bool Animator::setParameter(const std::string& name, const Value& v, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    const ValueKind k = v.kind();
    const bool number = k == ValueKind::Int || k == ValueKind::Float;
    auto it = params_.find(name);
    if (it == params_.end()) {
        if (controller_) return fail("Animator " + displayName() + " has no parameter '" + name + "'");
        // Without a controller the value's own kind decides the parameter's type.
        if (k == ValueKind::Bool) setBool(name, v.asBool());
        else if (k == ValueKind::Int) setInteger(name, v.asInt());
        else if (k == ValueKind::Float) setFloat(name, v.asFloat());
        else return fail("a parameter takes a bool or a number, not '" + v.toString() + "'");
        return true;
    }
    const T type = it->second.first;
    // Int and Float convert into each other; a bool or trigger refuses numbers.
    const bool fits = type == T::Bool || type == T::Trigger ? k == ValueKind::Bool : number;
    if (!fits)
        return fail("parameter '" + name + "' is a " + typeName(type) + "; '" + v.toString() + "' does not fit");
    it->second.second = convert(v, type);
    return true;
}

std::string Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    float len = controller_->states[static_cast<size_t>(state_)].duration();
    // Not wrapped: 2.5 in a looping state is halfway through its third pass. A state without
    // duration reads 1, so an exit time up to 1 counts as reached.
    return len > 0 ? static_cast<float>(stateTime_ / len) : 1.0f;
}

void Animator::play(const std::string& stateName, float normalizedTime) {
    int i = controller_ ? controller_->stateIndex(stateName) : -1;
    if (i < 0) {
        Log::warning("Animator " + displayName() + " has no state '" + stateName + "' to play");
        return;
    }
    const auto ctl = controller_;
    const ObjectHandle self = handle();
    // A state whose enter hook is still pending gets no exit hook, which keeps the two paired.
    // When the hook itself changes state or controller, its choice stands and this play is
    // dropped.
    if (state_ >= 0 && !enterPending_ && !notify(&StateBehaviour::onStateExit)) return;
    if (!ObjectTable::get(self) || controller_ != ctl) return;
    enter(i, std::max(0.0f, normalizedTime) * controller_->states[static_cast<size_t>(i)].duration(), 0);
}

// Calls one hook on the current state's behaviours. False means a hook changed the state or
// controller or destroyed this animator, and the caller must stop.
bool Animator::notify(void (StateBehaviour::*hook)(Animator&, const AnimatorState&)) {
    if (!controller_ || state_ < 0 || static_cast<size_t>(state_) >= behaviours_.size() ||
        behaviours_[static_cast<size_t>(state_)].empty())
        return true;
    // Keeps the state behind s alive if a hook replaces the controller.
    const auto ctl = controller_;
    const int state = state_;
    const ObjectHandle self = handle();
    const AnimatorState& s = ctl->states[static_cast<size_t>(state)];
    for (auto& b : behaviours_[static_cast<size_t>(state)]) {
        (b.get()->*hook)(*this, s);
        // The handle comes first because a destroyed animator's members must not be read. Leaving
        // at once also matters since setController() clears the list being walked.
        if (!ObjectTable::get(self) || controller_ != ctl || state_ != state) return false;
    }
    return true;
}

void Animator::compile() {
    anyTransitions_.clear();
    stateTransitions_.assign(controller_->states.size(), {});
    motions_.assign(controller_->states.size(), {});
    // advance() compares this and the number of states with the controller to see when to compile
    // again.
    compiledTransitions_ = controller_->transitions.size();
    auto slot = [&](const std::string& name) -> Param* {
        auto it = params_.find(name);
        return it == params_.end() ? nullptr : &it->second;
    };
    for (size_t i = 0; i < controller_->states.size(); ++i) {
        const AnimatorState& st = controller_->states[i];
        motions_[i] = {st.xParameter.empty() ? nullptr : slot(st.xParameter),
                       st.zParameter.empty() ? nullptr : slot(st.zParameter),
                       st.turnParameter.empty() ? nullptr : slot(st.turnParameter)};
    }
    for (const AnimatorTransition& t : controller_->transitions) {
        Transition c{t, t.from == AnimatorTransition::kAnyState, controller_->stateIndex(t.to), {}, {}};
        c.data.conditions.clear();
        const bool any = t.from == AnimatorTransition::kAnyState;
        const int from = any ? -1 : controller_->stateIndex(t.from);
        // Never taken: a transition to or from nowhere, or one that would fire every step.
        if (c.to < 0 || (!any && from < 0) || (t.conditions.empty() && !t.hasExitTime)) continue;
        for (const AnimatorCondition& cond : t.conditions) {
            // An unknown parameter leaves null here, and holds() then answers false, so the
            // transition is not taken.
            Param* p = slot(cond.parameter);
            c.conditions.push_back({p, cond.mode, cond.threshold});
            if (p && p->first == T::Trigger) c.triggers.push_back(p);
        }
        (any ? anyTransitions_ : stateTransitions_[static_cast<size_t>(from)]).push_back(std::move(c));
    }
}

void Animator::moveRoot(const AnimatorState& s, const Motion& m, float dt) {
    // An axis with no parameter named moves at full rate; one whose name did not resolve stands
    // still.
    auto scale = [](const Param* p, bool named) { return !named ? 1.0f : p ? p->second.asFloat() : 0.0f; };
    const float rate = speed * s.speed;
    const Vector3 root = s.rootMotionVelocity();
    const Vector3 local{root.x * scale(m.x, !s.xParameter.empty()), root.y, root.z * scale(m.z, !s.zParameter.empty())};
    const float turn = s.rootMotionTurn() * scale(m.turn, !s.turnParameter.empty()) * dt * rate;
    // Cleared first, so a step without motion does not leave the last one's values behind.
    deltaPosition_ = Vector3{};
    deltaRotation_ = Quaternion::identity();
    velocity_ = Vector3{};
    if (local == Vector3{} && turn == 0.0f) return;
    Transform* t = transform();
    // Local motion is turned into the world by the current rotation: 1.5 a second at rate 2 over
    // 0.1 seconds is 0.3 units.
    deltaPosition_ = t->rotation() * (local * (dt * rate));
    if (turn != 0.0f) deltaRotation_ = Quaternion::euler(0, turn, 0);
    velocity_ = dt > 0 ? deltaPosition_ * (1.0f / dt) : Vector3{};
    if (!applyRootMotion) return;
    const auto& components = gameObject()->components();
    // Rescans for receivers when the component count changed or a known one is gone, which saves
    // testing the type of each component every step.
    bool stale = components.size() != receiversScannedAt_;
    for (ObjectHandle h : receivers_) stale = stale || !ObjectTable::get(h);
    if (stale) {
        receivers_.clear();
        for (const auto& c : components)
            if (dynamic_cast<RootMotionReceiver*>(c.get())) receivers_.push_back(c->handle());
        receiversScannedAt_ = components.size();
    }
    bool taken = false;
    // Each handle is looked up again because a receiver may have destroyed a later one.
    for (ObjectHandle h : std::vector<ObjectHandle>(receivers_)) {
        auto* c = static_cast<Component*>(ObjectTable::get(h));
        if (!c || !c->isActiveAndEnabled()) continue;
        dynamic_cast<RootMotionReceiver*>(c)->onAnimatorMove(*this);
        taken = true;
    }
    if (!taken) {
        t->setPosition(t->position() + deltaPosition_);
        if (turn != 0.0f) t->setRotation(t->rotation() * deltaRotation_);
    }
}

// Records the change without calling hooks: enterPending_ makes the next advance() do so, and
// fresh_ lets its first step fire events exactly at the start time.
void Animator::enter(int state, double time, float blend) {
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = state;
    stateTime_ = time;
    fresh_ = true;
    transitionDuration_ = blend;
    enterPending_ = true;
}

bool Animator::holds(const Condition& c) const {
    if (!c.param) return false;
    const Value& v = c.param->second;
    using M = AnimatorConditionMode;
    switch (c.mode) {
        case M::If: return v.asBool();
        case M::IfNot: return !v.asBool();
        case M::Greater: return v.asFloat() > c.threshold;
        case M::Less: return v.asFloat() < c.threshold;
        // The threshold is cut to a whole number, so 2.7 compares as 2.
        case M::Equals: return v.asInt() == static_cast<int32_t>(c.threshold);
        case M::NotEqual: return v.asInt() != static_cast<int32_t>(c.threshold);
    }
    return false;
}

bool Animator::canTake(const Transition& t) const {
    // Otherwise such a transition would restart its own target in each step while its conditions
    // hold.
    if (t.fromAny && !t.data.canTransitionToSelf && t.to == state_) return false;
    // Time here does not wrap, so with exit time 0.9 the test stays met in later loops.
    if (t.data.hasExitTime && normalizedTime() < t.data.exitTime) return false;
    for (const Condition& c : t.conditions)
        if (!holds(c)) return false;
    return true;
}

// "Any" transitions first, then the current state's, each in the order given.
const Animator::Transition* Animator::firstTakeable() const {
    for (const Transition& t : anyTransitions_)
        if (canTake(t)) return &t;
    for (const Transition& t : stateTransitions_[static_cast<size_t>(state_)])
        if (canTake(t)) return &t;
    return nullptr;
}

void Animator::advance(float dt) {
    if (!controller_ || state_ < 0) return;
    if (motions_.size() != controller_->states.size() || compiledTransitions_ != controller_->transitions.size()) {
        compile();
        // The state's number may lie past the end of a shortened list.
        if (static_cast<size_t>(state_) >= controller_->states.size()) enter(controller_->defaultStateIndex(), 0, 0);
        if (state_ < 0) return;
    }
    // Game code called from events and behaviours may replace the controller, jump to
    // another state or destroy this animator: after each call the step ends if it did.
    const std::shared_ptr<AnimatorController> ctl = controller_;
    const ObjectHandle self = handle();
    auto changed = [&](int state) { return !ObjectTable::get(self) || controller_ != ctl || state_ != state; };
    if (enterPending_) {
        // Cleared before the hook, so a play() made inside it can set it again.
        enterPending_ = false;
        if (!notify(&StateBehaviour::onStateEnter)) return;
    }
    const int state = state_;
    const AnimatorState& s = ctl->states[static_cast<size_t>(state)];
    const double from = stateTime_;
    // A negative speed runs the state backwards, but not past 0. With dt 0.1, speed 2 and a state
    // speed of 0.5, it moves on by 0.1.
    const double to = std::max(0.0, from + static_cast<double>(dt) * speed * s.speed);
    const bool includeStart = fresh_;
    stateTime_ = to;
    fresh_ = false;
    if (s.clip) s.clip->fireEvents(*gameObject(), from, to, s.loops() ? WrapMode::Loop : WrapMode::ClampForever, includeStart);
    // The time test catches a play() of the same state, which changed() cannot see.
    if (changed(state) || stateTime_ != to) return;
    moveRoot(s, motions_[static_cast<size_t>(state)], dt);
    if (!notify(&StateBehaviour::onStateUpdate)) return;

    // Chosen after the time moved and the hooks ran, so parameters they set count in this step.
    const Transition* taken = firstTakeable();
    if (!taken) return;
    // Cleared before the exit hook, so a trigger set inside it survives. Triggers this transition
    // does not test stay set.
    for (Param* p : taken->triggers) p->second = false;
    // Copied out because the exit hook may rebuild the list that taken points into.
    const int next = taken->to;
    const float blend = taken->data.duration;
    if (!notify(&StateBehaviour::onStateExit)) return;
    enter(next, 0, blend);
    // The enter hook follows at once here, so the next step must not repeat it.
    enterPending_ = false;
    notify(&StateBehaviour::onStateEnter);
}

const AnimatorState* Animator::currentStateData() const {
    if (!controller_ || state_ < 0 || static_cast<size_t>(state_) >= controller_->states.size()) return nullptr;
    return &controller_->states[static_cast<size_t>(state_)];
}

const AnimatorState* Animator::previousStateData() const {
    if (!controller_ || previous_ < 0 || static_cast<size_t>(previous_) >= controller_->states.size()) return nullptr;
    return &controller_->states[static_cast<size_t>(previous_)];
}

void Animator::validateScene(const Scene& scene, std::vector<std::string>& errors) {
    for (Animator* a : scene.findObjectsOfType<Animator>(true))
        if (a->controller_)
            for (const std::string& e : a->controller_->validate())
                errors.push_back(a->gameObject()->path() + ": Animator.controller: '" + a->controller_->name + "': " + e);
}

namespace {
const bool animatorValidator = (ContentLibrary::addValidator(&Animator::validateScene), true);
}

REGISTER_CLASS_AS(Animator, Component, "Animator") {
    property("controller", &Animator::controller, &Animator::setController);
    // Marks the entry the line above just added, so it must follow directly.
    info_.fields.back().serialized = true;
    field("applyRootMotion", &Animator::applyRootMotion);
    field("speed", &Animator::speed);
    field("unscaledTime", &Animator::unscaledTime);
    readOnly("currentState", &Animator::currentState);
    readOnly("normalizedTime", &Animator::normalizedTime);
    op("setBool", &Animator::setBool);
    op("setFloat", &Animator::setFloat);
    op("setInteger", &Animator::setInteger);
    op("setTrigger", &Animator::setTrigger);
    op("resetTrigger", &Animator::resetTrigger);
    op("getBool", &Animator::getBool);
    op("getFloat", &Animator::getFloat);
    op("getInteger", &Animator::getInteger);
    // play has two overloads, and the casts name which one each entry takes.
    op("play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
    op("play", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::play));
    op("isInState", &Animator::isInState);
}

}  // namespace engine
