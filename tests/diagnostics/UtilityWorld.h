// A world for the scene utilities: a content library with two materials, a cube and a sphere,
// a hammer and a grinding clip and two object templates, and a scene built from JSON.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/support/LiveScene.h"
#include "tests/support/TempFolder.h"

namespace utility_test {

class UtilityWorld {
public:
    TempFolder content{"utilities"};
    engine::Runtime rt;
    std::unique_ptr<engine::ContentLibrary> lib;

    UtilityWorld() {
        for (const char* name : {"Crate", "Barrel", "Anvil"})
            content.write(std::string("templates/") + name + ".json",
                          std::string(R"({"object": {"name": ")") + name + R"(", "children": [{"name": "Part"}]}})");
        content.write("build.json", R"({"scenes": ["Utilities"]})");
        lib = std::make_unique<engine::ContentLibrary>(content.path());
        engine::ContentLibrary::setCurrent(lib.get());
        for (const char* m : {"Stone", "Wood"}) add<engine::Material>("Material", m);
        for (const char* c : {"hammer1", "hammer2", "grind"}) add<engine::AudioClip>("AudioClip", c, 1.0f);
        for (const char* c : {"grindingIdle", "NoGrinding", "settle"}) add<engine::AnimationClip>("AnimationClip", c, 2.0f);
        auto cube = engine::Mesh::primitive("Cube");
        cube->name = "Cube";
        lib->addAsset("Mesh", cube);
        auto sphere = engine::Mesh::primitive("Sphere");
        sphere->name = "Sphere";
        lib->addAsset("Mesh", sphere);
        engine::Log::clearLines();
    }
    ~UtilityWorld() { engine::ContentLibrary::setCurrent(nullptr); }
    UtilityWorld(const UtilityWorld&) = delete;
    UtilityWorld& operator=(const UtilityWorld&) = delete;

    // Builds the scene, makes it the live one and runs its first frame.
    void load(const std::string& json) { live_scene::load(rt, *lib, "Utilities", json); }
    [[nodiscard]] engine::GameObject* obj(const std::string& path) { return live_scene::object(rt, path); }
    template <class T>
    [[nodiscard]] T* get(const std::string& path) {
        return live_scene::component<T>(rt, path);
    }

private:
    template <class T>
    void add(const char* type, const char* name, float length = 0) {
        auto a = std::make_shared<T>();
        a->name = name;
        if constexpr (!std::is_same_v<T, engine::Material>) a->length = length;
        lib->addAsset(type, a);
    }
};

}  // namespace utility_test
