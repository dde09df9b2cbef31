// GameObject: a named scene object with a tag, a layer, an active flag, a Transform and
// components. Showing or hiding it runs its components' enable/disable hooks at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class ClassInfo;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void setActive(bool on);
    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }
    // True while created by a loader and not yet woken: no hooks run.
    [[nodiscard]] bool isDormant() const { return dormant_; }

    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* p = c.get();
        attach(std::move(c));
        return p;
    }
    Component* addComponent(const ClassInfo& cls);
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* p = getComponent<T>()) return p;
        for (Transform* t : transform_->children())
            if (T* p = t->gameObject()->getComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object, then its parents upwards.
    template <class T>
    [[nodiscard]] T* getComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* p = t->gameObject()->getComponent<T>()) return p;
        return nullptr;
    }
    [[nodiscard]] Component* getComponent(const ClassInfo& cls) const;

    [[nodiscard]] bool compareTag(const std::string& t) const { return tag == t; }
    [[nodiscard]] std::string path() const;  // names from the root, joined by "/"

    [[nodiscard]] const ClassInfo* classInfo() const override;
    [[nodiscard]] std::string displayName() const override { return name; }

    // Destroys the object (and its children) at the end of this frame, or after `delay` s.
    static void destroy(GameObject* obj, float delay = 0.0f);
    // Destroys a single component at the end of the frame.
    static void destroy(Component* c);
    // Keeps a root object alive across scene loads.
    static void dontDestroyOnLoad(GameObject* obj);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    // Runs hooks after the object's active-in-hierarchy state may have changed.
    void hierarchyActivationChanged(bool wasActive);
    void propagateActivation(bool nowActive);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (Transform* t : transform_->children()) t->gameObject()->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool dormant_ = false;
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return gameObject_->getComponentInParent<T>();
}

}  // namespace engine
