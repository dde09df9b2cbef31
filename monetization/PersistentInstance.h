// The ad wrappers each live once across scene loads: the first use makes the one instance on
// the persistent scene (and sets up its SDK object there), and any further copy a scene brings
// removes itself on waking.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

// The wrapper in `slot`, else one already in a scene, else a new one on an object named
// `objectName` that `firstUse` then sets up.
template <class T>
T* persistentInstance(engine::Ref<T>& slot, const char* objectName, void (T::*firstUse)()) {
    if (!slot) slot = engine::findObjectOfType<T>();
    if (!slot) {
        engine::GameObject* go = engine::Runtime::current().persistentScene().createObject(objectName);
        T* made = go->addComponent<T>();
        slot = made;
        (made->*firstUse)();
    }
    return slot.get();
}

// For awake(): the first wrapper to wake is kept across scene loads, a later one is destroyed.
template <class T>
void keepFirstInstance(engine::Ref<T>& slot, T* self) {
    if (!slot) {
        slot = self;
        engine::GameObject::dontDestroyOnLoad(self->gameObject());
    } else if (slot.get() != self) {
        engine::GameObject::destroy(self->gameObject());
    }
}
