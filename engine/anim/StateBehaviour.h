// State behaviours: game code attached to a state of an animation state machine, told when
// the machine enters, stays in and leaves that state (closing a dialog when its closing
// animation is over, say). Controllers name them by class; each animator gets its own
// instances.
//
//   class CloseOnExit : public engine::StateBehaviour { void onStateExit(...) override; };
//   REGISTER_STATE_BEHAVIOUR(CloseOnExit);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"

namespace engine {

class Animator;
struct AnimatorState;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator&, const AnimatorState&) {}
    // Every step the machine spends in the state.
    virtual void onStateUpdate(Animator&, const AnimatorState&) {}
    virtual void onStateExit(Animator&, const AnimatorState&) {}
};

class StateBehaviours {
public:
    using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
    static bool add(const std::string& name, Factory f);
    // Null when no behaviour of that name is registered.
    [[nodiscard]] static std::unique_ptr<StateBehaviour> make(const std::string& name);
    [[nodiscard]] static bool exists(const std::string& name);
};

#define REGISTER_STATE_BEHAVIOUR(T)                                                        \
    static const bool TD_CONCAT(state_behaviour_registered_, __LINE__) =                   \
        ::engine::StateBehaviours::add(#T, [] { return std::make_unique<T>(); })

}  // namespace engine
