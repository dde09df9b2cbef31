// Scene: owns its objects in scene order and runs their hooks, phase by phase.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    // A loaded scene's file path (empty for scenes built in code).
    std::string sourcePath;

    // Creates an object. A dormant object runs no hooks until wake() is called on it (or a
    // parent); loaders build whole trees dormant, then wake them.
    GameObject* createObject(std::string name, Transform* parent = nullptr, bool dormant = false);
    void wake(GameObject* root);
    // Runs creation and enable hooks of every object: the scene has become the live one.
    void activate();
    [[nodiscard]] bool isLive() const { return live_; }

    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    [[nodiscard]] std::vector<GameObject*> roots() const;
    [[nodiscard]] size_t componentCount() const { return components_.size(); }
    [[nodiscard]] const std::vector<Component*>& components() const { return components_; }

    // Lookups in scene order. find() and findWithTag() see active objects only.
    [[nodiscard]] GameObject* find(std::string_view name) const;
    [[nodiscard]] GameObject* findAny(std::string_view name) const;
    // "A/B/C": a path of names from a root object, active or not.
    [[nodiscard]] GameObject* findByPath(std::string_view path) const;
    [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* p = dynamic_cast<T*>(c); p && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                return p;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* p = dynamic_cast<T*>(c); p && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                out.push_back(p);
        return out;
    }
    [[nodiscard]] std::vector<Component*> findComponents(const ClassInfo& cls, bool includeInactive) const;

    // Frame phases.
    void runStart();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void flushDestroyed();
    // Unloading: disable and destroy everything.
    void unload();

    // Moves a root object and its subtree into another scene (the persistent one).
    void moveTo(GameObject* root, Scene& dest);

private:
    friend class GameObject;
    friend class Component;
    void registerComponent(Component* c);
    void queueStart(Component* c);
    void requestDestroy(GameObject* obj);
    void requestDestroy(Component* c);
    template <class Hook>
    void runHook(Hook hook);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    bool live_ = false;
};

// Calls a hook, turning an escaped exception into a log line (the frame goes on).
void callHook(Component* c, void (Component::*hook)(), const char* hookName);

}  // namespace engine
