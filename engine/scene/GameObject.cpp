/*
 * Keeps an object's components and their lifecycle hooks in step with whether the object is active
 * in its scene. An activation change runs from setActive through hierarchyActivationChanged to
 * propagateActivation, which calls hooks on this object's components before descending to its
 * children. A component attached later to an object that is already active gets the same awake,
 * onEnable, queued start order from attach. Destruction and moves between scenes are handed to the
 * Scene.
 */
#include "engine/scene/GameObject.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go first (in reverse order), then the transform.
    while (components_.size() > 1) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Must be read before the flag changes, since hooks run only on a real change. Under an
    // inactive parent both readings are false, so only the flag is stored.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    hierarchyActivationChanged(was);
}

void GameObject::hierarchyActivationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || destroyed_ || dormant_ || !scene_->isLive()) return;
    propagateActivation(now);
}

void GameObject::propagateActivation(bool nowActive) {
    if (destroyed_) return;
    // Indexed because a hook may add components, and the resulting push_back could invalidate
    // iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Activity is read again for each component: if an earlier hook flipped the object back,
        // the rest of this pass is skipped.
        if (c->destroyed_ || activeInHierarchy() != nowActive) continue;
        if (nowActive) {
            if (!c->awoken_) {
                // Set before the hook, so a nested activation from inside awake cannot call it
                // twice.
                c->awoken_ = true;
                callHook(c, &Component::awake, "awake");
            }
            // awake may have disabled the component or deactivated the object, so both are checked
            // again.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                callHook(c, &Component::onEnable, "onEnable");
            }
            if (c->enabled_ && !c->started_) scene_->queueStart(c);
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                callHook(c, &Component::onDisable, "onDisable");
            }
            c->stopAllSequences();
        }
        c->updateCanRun();
    }
    // Iterates a copy because hooks may reparent children; the parent check below skips those that
    // moved away.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* t : kids)
        // A child hidden by its own flag keeps its state.
        if (t->parent() == transform_ && t->gameObject()->activeSelf_) t->gameObject()->propagateActivation(nowActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* p = c.get();
    p->gameObject_ = this;
    components_.push_back(std::move(c));
    scene_->registerComponent(p);
    if (!dormant_ && scene_->isLive() && activeInHierarchy()) {
        p->awoken_ = true;
        callHook(p, &Component::awake, "awake");
        if (p->enabled_ && !p->enabledCalled_ && activeInHierarchy()) {
            p->enabledCalled_ = true;
            callHook(p, &Component::onEnable, "onEnable");
        }
        if (p->enabled_) scene_->queueStart(p);
    }
    p->updateCanRun();
}

Component* GameObject::addComponent(const ClassInfo& cls) {
    if (!cls.factory) return nullptr;
    std::unique_ptr<Component> c = cls.factory();
    Component* p = c.get();
    // An object has one Transform, made in its constructor, so the new one is discarded and the
    // existing one returned.
    if (dynamic_cast<Transform*>(p)) return transform_;
    attach(std::move(c));
    return p;
}

Component* GameObject::getComponent(const ClassInfo& cls) const {
    for (auto& c : components_) {
        const ClassInfo* ci = c->classInfo();
        if (ci && ci->isA(&cls)) return c.get();
    }
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name;
    // Prepends each ancestor's name: C under B under A grows from "C" to "B/C" to "A/B/C".
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

const ClassInfo* GameObject::classInfo() const { return Registry::of<GameObject>(); }

void GameObject::destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_) return;
    if (delay > 0.0f && Runtime::exists()) {
        // The delayed call holds a handle, not a pointer, because the object may be gone when the
        // delay ends.
        ObjectHandle h = obj->handle();
        Runtime::current().scheduler().schedule(
            [h] {
                if (auto* o = static_cast<GameObject*>(ObjectTable::get(h))) destroy(o, 0.0f);
            },
            delay, {}, obj->scene_);
        return;
    }
    obj->scene_->requestDestroy(obj);
}

void GameObject::destroy(Component* c) {
    if (!c || c->destroyed_ || !c->gameObject_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::error("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    c->gameObject_->scene_->requestDestroy(c);
}

void GameObject::dontDestroyOnLoad(GameObject* obj) {
    if (!obj || !Runtime::exists()) return;
    // The whole tree moves: passing a child hands its topmost ancestor to the persistent scene.
    Transform* root = obj->transform_->root();
    Runtime& rt = Runtime::current();
    if (root->gameObject()->scene_ == &rt.persistentScene()) return;
    root->gameObject()->scene_->moveTo(root->gameObject(), rt.persistentScene());
}

}  // namespace engine
