// Reflection entries of the scene classes.
#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

REGISTER_CLASS_AS(GameObject, GameObject, "GameObject") {
    // Reads the object's own flag but writes through setActive, so a change made from data runs
    // the hooks too.
    property("active", &GameObject::activeSelf, &GameObject::setActive);
    readOnly("activeInHierarchy", &GameObject::activeInHierarchy);
    property("name", [](const GameObject& o) { return o.name; }, [](GameObject& o, std::string n) { o.name = std::move(n); });
    property("tag", [](const GameObject& o) { return o.tag; }, [](GameObject& o, std::string t) { o.tag = std::move(t); });
    property("layer", [](const GameObject& o) { return o.layer; }, [](GameObject& o, int32_t l) { o.layer = l; });
    // The transform entries forward to the object's Transform, so data can move an object without
    // naming that component.
    property("position", [](const GameObject& o) { return o.transform()->position(); },
             [](GameObject& o, Vector3 p) { o.transform()->setPosition(p); });
    property("localPosition", [](const GameObject& o) { return o.transform()->localPosition(); },
             [](GameObject& o, Vector3 p) { o.transform()->setLocalPosition(p); });
    property("eulerAngles", [](const GameObject& o) { return o.transform()->eulerAngles(); },
             [](GameObject& o, Vector3 e) { o.transform()->setEulerAngles(e); });
    property("localEulerAngles", [](const GameObject& o) { return o.transform()->localEulerAngles(); },
             [](GameObject& o, Vector3 e) { o.transform()->setLocalEulerAngles(e); });
    property("localScale", [](const GameObject& o) { return o.transform()->localScale(); },
             [](GameObject& o, Vector3 s) { o.transform()->setLocalScale(s); });
    readOnly("childCount", [](const GameObject& o) { return static_cast<int32_t>(o.transform()->childCount()); });
    // A root object has no parent and yields an empty reference.
    readOnly("parent", [](const GameObject& o) {
        Transform* p = o.transform()->parent();
        return Ref<GameObject>(p ? p->gameObject() : nullptr);
    });
    // There is no overload without a parameter, so OperationCall coerces a null argument to the
    // zero value, false, which hides the object; the number 1 becomes true and shows it.
    op("SetActive", &GameObject::setActive);
}

REGISTER_CLASS_AS(Component, Component, "Component") {
    property("enabled", &Component::enabled, &Component::setEnabled);
    readOnly("gameObject", [](const Component& c) { return Ref<GameObject>(c.gameObject()); });
}

// These names match the ones on GameObject, so the same property name works on either.
REGISTER_CLASS_AS(Transform, Component, "Transform") {
    property("position", &Transform::position, &Transform::setPosition);
    property("localPosition", &Transform::localPosition, &Transform::setLocalPosition);
    property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles);
    property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
    property("localScale", &Transform::localScale, &Transform::setLocalScale);
    readOnly("childCount", [](const Transform& t) { return static_cast<int32_t>(t.childCount()); });
}

// Scene data (a menu button, say) loads a scene by name through this.
REGISTER_CLASS_AS(SceneManager, SceneManager, "SceneManager") {
    // There is no instance to call on; OperationCall::invoke accepts a null target only for static
    // operations.
    staticClass();
    // The cast selects the string overload, since the address of an overloaded function is
    // ambiguous. The index overload is not registered, so a number fails the conversion to a
    // string. The call only queues the load; Runtime::frame carries it out at its load step.
    op("loadScene", static_cast<void (*)(const std::string&)>(&SceneManager::loadScene));
}

}  // namespace engine
