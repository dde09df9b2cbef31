// One entry of a button's onClick list as scenes wire it: an operation of a component on a
// target object (or of the object itself), with an optional argument. In a scene file:
//   "onClick": [{"target": "Canvas", "class": "Shop", "op": "myBtnUpFunctions", "arg": 2},
//               {"target": "Canvas/Dialog", "op": "SetActive", "arg": false},
//               {"target": "Canvas", "class": "ChangeSkin", "op": "ChangeSkin_", "arg": {"ref": "Canvas/Blue"}}]
#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct ButtonBinding {
    Ref<GameObject> target;
    std::string className;  // component class; empty: the GameObject itself
    std::string op;
    Value arg;  // null: no argument

    // What is wrong with the binding, or empty when it can be called.
    [[nodiscard]] std::string check() const;
    bool invoke(std::string& error) const;
};

template <>
struct ValueTraits<ButtonBinding> {
    static TypeDesc type();
    static Value to(const ButtonBinding& b);
    static ButtonBinding from(const Value& v);
};

}  // namespace engine
