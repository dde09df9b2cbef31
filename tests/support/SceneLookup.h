// Looking up the live scene's objects in a test world: a path that names no object fails the
// test where it is asked for, and the caller gets null rather than a crash.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace scene_lookup {

[[nodiscard]] inline engine::GameObject* object(engine::Runtime& rt, const std::string& path) {
    engine::GameObject* o = rt.scene().findByPath(path);
    EXPECT_TRUE(o) << "no object " << path;
    return o;
}

template <class T>
[[nodiscard]] T* component(engine::Runtime& rt, const std::string& path) {
    engine::GameObject* o = object(rt, path);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace scene_lookup
