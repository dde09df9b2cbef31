// Animator: an animation state machine on an object. Game code writes typed parameters
// (bool, int, float, trigger); at the end of every frame the current state's time moves on
// and the first transition whose conditions hold is taken, consuming the triggers it tested.
// Without a controller the parameters are still stored and read back.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

class Animator : public Component {
public:
    bool applyRootMotion = false;
    float speed = 1.0f;
    // Moves on in unscaled time, so a dialog still opens and closes while the game is paused.
    bool unscaledTime = false;

    [[nodiscard]] const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Takes the controller's parameters (keeping values already set whose name and type
    // match) and starts its default state. The controller is read as it is now; change its
    // data before handing it over.
    void setController(std::shared_ptr<AnimatorController> c);

    void setBool(const std::string& name, bool v);
    void setFloat(const std::string& name, float v);
    void setInteger(const std::string& name, int32_t v);
    // A trigger stays set until a transition consumes it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    [[nodiscard]] bool getBool(const std::string& name) const;
    [[nodiscard]] float getFloat(const std::string& name) const;
    [[nodiscard]] int32_t getInteger(const std::string& name) const;

    // Generic access (the console's param.NAME): the value with its type, null when there is
    // no such parameter. A set converts to the parameter's type; a trigger takes true to set
    // and false to reset. False with `error` set when the name or value does not fit.
    [[nodiscard]] Value parameter(const std::string& name) const;
    bool setParameter(const std::string& name, const Value& v, std::string* error = nullptr);
    [[nodiscard]] bool hasParameter(const std::string& name) const { return params_.count(name) != 0; }
    [[nodiscard]] AnimatorParameterType parameterType(const std::string& name) const;

    // The current state ("" without a controller) and how far it has run: 1 per length,
    // growing past 1 as a state goes on.
    [[nodiscard]] std::string currentState() const;
    [[nodiscard]] float normalizedTime() const;
    [[nodiscard]] bool isInState(const std::string& stateName) const { return currentState() == stateName; }
    // The transition taken last, for blending: its length in seconds and when it was taken.
    [[nodiscard]] float lastTransitionDuration() const { return transitionDuration_; }
    // For drawing the pose: the current state's data and seconds in it, and the state the last
    // transition left with the seconds it had run then (null before any transition).
    [[nodiscard]] const AnimatorState* currentStateData() const;
    [[nodiscard]] double stateTime() const { return stateTime_; }
    [[nodiscard]] const AnimatorState* previousStateData() const;
    [[nodiscard]] double previousStateTime() const { return previousTime_; }
    // Jumps to a state at once, at a normalized time.
    void play(const std::string& stateName) { play(stateName, 0.0f); }
    void play(const std::string& stateName, float normalizedTime);

    // Root motion of the last step, in world space: what the object moved and turned by
    // (applied only with applyRootMotion), and the resulting velocity.
    [[nodiscard]] Vector3 deltaPosition() const { return deltaPosition_; }
    [[nodiscard]] Quaternion deltaRotation() const { return deltaRotation_; }
    [[nodiscard]] Vector3 velocity() const { return velocity_; }

    // Moves the machine on by `dt` seconds of game time.
    void advance(float dt);

    // Every animator's controller in a scene, as "object path: Animator.controller: ..."
    // (scene loading refuses a scene with a broken controller).
    static void validateScene(const Scene& scene, std::vector<std::string>& errors);

    Animator();
    ~Animator() override;
    // Live animators, in creation order, for the animation system.
    static const std::vector<Animator*>& all();

private:
    using Param = std::pair<AnimatorParameterType, Value>;
    Param* writable(const std::string& name, AnimatorParameterType type);
    [[nodiscard]] const Param* readable(const std::string& name, AnimatorParameterType type) const;
    void warnOnce(const std::string& key, const std::string& text) const;
    // The controller's names resolved to indices and parameter slots, so a step compares
    // no strings.
    struct Condition {
        const Param* param;  // null: an unknown parameter, never holds
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        AnimatorTransition data;  // a copy: the controller's vector may be edited later
        bool fromAny;
        int to;
        std::vector<Condition> conditions;
        std::vector<Param*> triggers;  // consumed when taken
    };
    struct Motion {
        const Param* x = nullptr;
        const Param* z = nullptr;
        const Param* turn = nullptr;
    };
    void compile();
    [[nodiscard]] bool holds(const Condition& c) const;
    [[nodiscard]] bool canTake(const Transition& t) const;
    [[nodiscard]] const Transition* firstTakeable() const;
    void enter(int state, double time, float blend);
    // Calls a hook of the current state's behaviours; false when game code in it has
    // replaced the state, the controller or this animator.
    bool notify(void (StateBehaviour::*hook)(Animator&, const AnimatorState&));
    void moveRoot(const AnimatorState& s, const Motion& m, float dt);

    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, Param> params_;
    int state_ = -1;
    double stateTime_ = 0;  // seconds in the current state
    int previous_ = -1;     // the state left last, and its seconds then (read by poses only)
    double previousTime_ = 0;
    bool fresh_ = false;    // entered and not yet advanced: events at its start are due
    float transitionDuration_ = 0;
    bool enterPending_ = false;  // the current state's enter hooks are still due
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;  // per state
    std::vector<Transition> anyTransitions_;
    std::vector<std::vector<Transition>> stateTransitions_;  // per state
    std::vector<Motion> motions_;                            // per state
    size_t compiledTransitions_ = 0;
    // The object's root-motion receivers, found again when its components change.
    std::vector<ObjectHandle> receivers_;
    size_t receiversScannedAt_ = SIZE_MAX;  // component count at the last scan
    Vector3 deltaPosition_;
    Quaternion deltaRotation_;
    Vector3 velocity_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
