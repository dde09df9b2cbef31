/*
 * Loads scenes from JSON text and checks that widgets, asset references and button bindings arrive
 * as live objects. The fixture writes an asset list to a temporary folder, a ContentLibrary on
 * that folder resolves names against it, and the loaded scene is handed to the Runtime before it
 * is searched. Clicking the loaded button then runs its bindings against Shop, which logs each
 * call. A scene with a binding that cannot be resolved is not loaded at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Reflection.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Its three operations take nothing, a number and an object reference, so each kind of binding
// argument in the scene text has a method to arrive at.
class Shop : public Component {
public:
    std::vector<std::string> calls;
    void SelectNext() { calls.push_back("next"); }
    void myBtnUpFunctions(int32_t btn) { calls.push_back("mission " + std::to_string(btn)); }
    void ChangeSkin_(Ref<GameObject> item) { calls.push_back("skin " + (item ? item->name : std::string("none"))); }
};

class UiSceneData : public ::testing::Test {
protected:
    TempFolder temp{"tendays-ui"};
    // Initialised from temp, so it must stay declared after it.
    fs::path root = temp.path();
    void SetUp() override {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "assets");
        // Only the description of the sprite is written, not the picture it names. The width of 64
        // checked later therefore comes from this entry.
        std::ofstream(root / "assets/ui.json")
            << R"({"assets": [{"type": "Sprite", "name": "lion", "texture": "ui/lion.png", "width": 64, "height": 64}]})";
    }
};
}  // namespace

REGISTER_CLASS(Shop, engine::Component) {
    op("SelectNext", &Shop::SelectNext);
    op("myBtnUpFunctions", &Shop::myBtnUpFunctions);
    op("ChangeSkin_", &Shop::ChangeSkin_);
}

TEST_F(UiSceneData, WidgetsAndBindingsComeFromSceneFiles) {
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    // The slider lists its value ahead of its limits on purpose of order: 40 has to survive
    // although 10..100 is read after it. The fillAmount of 1.5 is out of range and comes out as 1.
    auto scene = lib.loadSceneText("Shop", R"({"objects": [
        {"name": "Canvas", "components": [{"class": "Canvas", "sortingOrder": 2}, {"class": "Shop"}], "children": [
            {"name": "Blue"},
            {"name": "Title", "components": [{"class": "Text", "text": "<color=red>Day</color> 01", "fontSize": 30}]},
            {"name": "Icon", "components": [{"class": "Image", "sprite": "lion", "fillAmount": 1.5}]},
            {"name": "Health", "components": [{"class": "Slider", "value": 40, "maxValue": 100, "minValue": 10}]},
            {"name": "Next", "components": [{"class": "Button", "onClick": [
                {"target": "Canvas", "class": "Shop", "op": "SelectNext"},
                {"target": "Canvas", "class": "Shop", "op": "myBtnUpFunctions", "arg": 2},
                {"target": "Canvas", "class": "Shop", "op": "ChangeSkin_", "arg": {"ref": "Canvas/Blue"}},
                {"target": "Canvas/Title", "op": "SetActive", "arg": false}]}]}]}]})",
                                     "Shop.json", error);
    ASSERT_TRUE(scene) << error;
    rt.setScene(std::move(scene));
    Scene& s = rt.scene();
    EXPECT_EQ(s.findByPath("Canvas/Title")->getComponent<Text>()->text, "<color=red>Day</color> 01");
    auto* icon = s.findByPath("Canvas/Icon")->getComponent<Image>();
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->width, 64);
    EXPECT_EQ(icon->fillAmount(), 1.0f);
    EXPECT_EQ(s.findByPath("Canvas/Health")->getComponent<Slider>()->value(), 40.0f);

    // One click runs all four bindings in order. The reference reaches ChangeSkin_ as the object
    // itself, so its name "Blue" is logged. The last binding names no class and acts on the target
    // object, which is why Title ends up inactive and nothing more is logged.
    ASSERT_TRUE(s.findByPath("Canvas/Next")->getComponent<Button>()->click());
    EXPECT_EQ(s.findByPath("Canvas")->getComponent<Shop>()->calls,
              (std::vector<std::string>{"next", "mission 2", "skin Blue"}));
    EXPECT_FALSE(s.findByPath("Canvas/Title")->activeSelf());
}

TEST_F(UiSceneData, SceneWithABrokenBindingIsRefused) {
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadSceneText("Shop", R"({"objects": [
        {"name": "Canvas", "components": [{"class": "Shop"}], "children": [
            {"name": "Play", "components": [{"class": "Button", "onClick": [
                {"target": "Canvas", "class": "Shop", "op": "SelectNext"},
                {"target": "Canvas", "class": "Shop", "op": "PlayBtn", "arg": "x"}]}]}]}]})",
                                     "Shop.json", error);
    EXPECT_FALSE(scene);
    EXPECT_NE(error.find("Shop.json"), std::string::npos) << error;
    // The index counts from 0: the first binding is valid, and [1] is the one naming PlayBtn. The
    // message also carries the object's path and the field, enough to find the entry in the file.
    EXPECT_NE(error.find("Canvas/Play: Button.onClick[1]: Shop has no operation 'PlayBtn'"), std::string::npos) << error;
}
