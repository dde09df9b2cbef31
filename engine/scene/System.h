// Engine systems (physics, navigation, input, audio...) plug into the frame through this
// interface; each module registers a factory, and every Runtime makes one of each.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"  // TD_CONCAT

namespace engine {

class Scene;

class System {
public:
    virtual ~System() = default;
    // Lower runs first within a phase.
    [[nodiscard]] virtual int order() const { return 0; }
    virtual void beginFrame() {}
    // After the physics-step hooks of every component: move bodies, report contacts.
    virtual void physicsStep(float /*dt*/) {}
    virtual void endFrame() {}
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
};

class SystemRegistry {
public:
    using Factory = std::function<std::unique_ptr<System>()>;
    static bool add(Factory f);
    static const std::vector<Factory>& factories();
};

#define REGISTER_SYSTEM(T) \
    static const bool TD_CONCAT(system_registered_, __LINE__) = ::engine::SystemRegistry::add([] { return std::make_unique<T>(); })

}  // namespace engine
