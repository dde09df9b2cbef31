// The survival test world with ground to walk on: a flat 200 x 200 navigation field, the
// controller's scene, and whatever animals a test adds to it.
#pragma once

#include <string>

#include "tests/engine/nav/NavFixtures.h"
#include "tests/survival/SurvivalWorld.h"

namespace creature_test {

inline engine::NavGeometry flatField() {
    engine::NavGeometry g;
    g.addQuad({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}, engine::NavSurface::Ground);
    return g;
}

// A health bar as the scenes build it: a slider below it, the picture on its second child.
inline std::string healthBar(const std::string& name) {
    return R"({"name": ")" + name + R"(", "active": false, "children": [
      {"name": "Fill", "components": [{"class": "Slider", "value": 1}]},
      {"name": "Picture", "components": [{"class": "Image"}]}]})";
}

struct CreatureWorld : survival_test::SurvivalWorld {
    navtest::GeometryFeed ground{flatField()};

    // Loads the controller's scene with `objects` (JSON objects, comma separated) added.
    void loadWith(const std::string& objects) {
        std::string scene = survival_test::kControllerScene;
        scene.insert(scene.rfind(']'), ",\n" + objects + "\n");
        load(scene);
    }
    void place(const std::string& path, engine::Vector3 at) { obj(path)->transform()->setPosition(at); }
};

}  // namespace creature_test
