// The live scene of a test world: built from JSON and started, and its objects looked up, where
// a path that names no object fails the test where it is asked for and the caller gets null
// rather than a crash.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace live_scene {

// Builds the scene `name` from `json`, makes it the live one and runs its first frame.
inline void load(engine::Runtime& rt, engine::ContentLibrary& lib, const std::string& name, const std::string& json) {
    std::string error;
    auto scene = lib.loadSceneText(name, json, "fixture.json", error);
    ASSERT_TRUE(scene) << error;
    rt.setScene(std::move(scene));
    rt.frame();
}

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

}  // namespace live_scene
