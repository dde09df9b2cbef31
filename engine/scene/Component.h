// Component: a behaviour attached to a GameObject. The engine calls its hooks in the frame
// order of Runtime::frame(); a component owns the timed sequences it starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component : public Object {
public:
    // Read by the frame loop: started, enabled, active in hierarchy and not destroyed. Kept
    // first so that it shares a cache line with the object's virtual table pointer.
    bool canRun_ = false;

    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool hasStarted() const { return started_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The application is quitting cleanly: called on every component of the loaded scenes,
    // before any is torn down.
    virtual void onApplicationQuit() {}

    // Timed sequences and scheduled calls owned by this component.
    SequenceId startSequence(Sequence s);
    SequenceId invoke(std::function<void()> fn, float delaySeconds);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Finding components (see GameObject for the full set).
    template <class T>
    [[nodiscard]] T* getComponent() const;
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* getComponentInParent() const;

    [[nodiscard]] const ClassInfo* classInfo() const override;
    [[nodiscard]] std::string displayName() const override;  // "Path/To/Object:Class"

private:
    friend class GameObject;
    friend class Scene;
    void updateCanRun();
    void remember(SequenceId id);

    GameObject* gameObject_ = nullptr;
    std::vector<SequenceId> sequences_;
    size_t pruneAt_ = 16;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool destroyed_ = false;

};

}  // namespace engine
