// AnimatorController: the data of an animation state machine. Parameters with defaults,
// states (a clip or a plain length), and transitions between them with conditions on the
// parameters and an optional exit time. Transitions from "Any" leave whatever state runs
// (a "die" trigger, say). In an asset file:
//   {"type": "AnimatorController", "name": "Player", "defaultState": "Idle",
//    "parameters": [{"name": "Speed", "type": "Float"}, {"name": "die", "type": "Trigger"}],
//    "states": [{"name": "Idle", "loop": true},
//               {"name": "Walk", "clip": "walk", "rootVelocity": [0, 0, 1.5], "zParameter": "Speed"},
//               {"name": "Die", "length": 2, "behaviours": ["SomeStateBehaviour"]}],
//    "transitions": [{"from": "Idle", "to": "Walk",
//                     "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
//                    {"from": "Any", "to": "Die", "conditions": [{"parameter": "die", "mode": "If"}],
//                     "canTransitionToSelf": false}]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
    static std::vector<std::string> names() { return {"Float", "Int", "Bool", "Trigger"}; }
};

// If / IfNot: a bool is true / false, or a trigger is set. Greater / Less: a number against
// the threshold. Equals / NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<AnimatorConditionMode> {
    static std::vector<std::string> names() { return {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}; }
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    Value defaultValue;  // null: false / 0
};

// Root motion: while a state runs, the object moves by rootVelocity (its own axes, units per
// second) and turns by rootTurn (degrees per second about its up axis); a state that sets
// neither takes its clip's root motion. A parameter named in
// xParameter, zParameter or turnParameter scales that part, so "Speed" = 0.5 walks at half
// the clip's pace and "Speed" = -1 walks backwards.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float length = 1.0f;  // seconds, used without a clip
    float speed = 1.0f;
    bool loop = false;  // also true when the clip loops
    Vector3 rootVelocity;
    float rootTurn = 0.0f;
    std::string xParameter, zParameter, turnParameter;
    std::vector<std::string> behaviours;  // StateBehaviour class names

    [[nodiscard]] float duration() const { return clip ? clip->length : length; }
    // The state's own root motion, else its clip's.
    [[nodiscard]] bool usesClipRootMotion() const {
        return rootVelocity == Vector3{} && rootTurn == 0.0f && clip && clip->hasRootMotion();
    }
    [[nodiscard]] Vector3 rootMotionVelocity() const { return usesClipRootMotion() ? clip->rootVelocity : rootVelocity; }
    [[nodiscard]] float rootMotionTurn() const { return usesClipRootMotion() ? clip->rootTurn : rootTurn; }
    [[nodiscard]] bool loops() const { return loop || (clip && clip->wrapMode == WrapMode::Loop); }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr const char* kAnyState = "Any";
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
    float duration = 0.0f;  // seconds of blending, for the renderer
    bool canTransitionToSelf = true;  // for "Any" transitions
};

template <>
struct ValueTraits<AnimatorParameter> {
    static TypeDesc type();
    static Value to(const AnimatorParameter& p);
    static AnimatorParameter from(const Value& v);
};
template <>
struct ValueTraits<AnimatorState> {
    static TypeDesc type();
    static Value to(const AnimatorState& s);
    static AnimatorState from(const Value& v);
};
template <>
struct ValueTraits<AnimatorCondition> {
    static TypeDesc type();
    static Value to(const AnimatorCondition& c);
    static AnimatorCondition from(const Value& v);
};
template <>
struct ValueTraits<AnimatorTransition> {
    static TypeDesc type();
    static Value to(const AnimatorTransition& t);
    static AnimatorTransition from(const Value& v);
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    [[nodiscard]] int stateIndex(const std::string& stateName) const;
    [[nodiscard]] const AnimatorParameter* parameter(const std::string& paramName) const;
    [[nodiscard]] int defaultStateIndex() const;
    // What is wrong with the data (unknown states or parameters, conditions that do not fit
    // their parameter's type), one line each; empty when it is sound.
    [[nodiscard]] std::vector<std::string> validate() const;
};

}  // namespace engine
