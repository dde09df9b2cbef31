/*
 * Checks a viewer that shows one template at a time and steps through a list with the arrow keys.
 * The index arithmetic is tested on its own, then with key presses that update a label and swap
 * the shown object. Lists that are empty and an index out of range must show nothing.
 */
#include "diagnostics/TemplateChange.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/diagnostics/UtilityWorld.h"

using utility_test::UtilityWorld;

TEST(TemplateChange, StepsTakeTheDividendsSign) {
    struct Case {
        int index, delta, count, next;
    };
    // Stepping down from 0 gives -1, whose remainder by 3 is -1 in C++; the size of that, 1, is
    // the next index, not the last entry 2. A count of zero gives 0, since a remainder by zero is
    // undefined.
    const Case cases[] = {{0, 1, 3, 1}, {2, 1, 3, 0}, {0, -1, 3, 1}, {1, -1, 3, 0}, {2, -1, 3, 1}, {0, 1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TemplateChange::step(c.index, c.delta, c.count), c.next) << c.index << " " << c.delta << " " << c.count;
}

TEST(TemplateChange, ArrowKeysStepThroughTheTemplates) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Viewer", "position": [3, 0, 4], "rotation": [0, 90, 0], "components": [{"class": "TemplateChange",
         "mTemplates": ["Crate", "Barrel", "Anvil"], "mText": "Label:Text"}]},
      {"name": "Label", "components": [{"class": "Text"}]}]})");
    auto* viewer = w.get<TemplateChange>("Viewer");
    // One frame sees the key down and one sees it released, so each call is a single step; the
    // label read afterwards holds the index and the name.
    auto press = [&](const char* key) {
        engine::Input::setKey(key, true);
        w.rt.frame();
        engine::Input::setKey(key, false);
        w.rt.frame();
        return w.get<engine::Text>("Label")->text;
    };
    EXPECT_EQ(w.get<engine::Text>("Label")->text, "0 Crate");
    ASSERT_TRUE(viewer->mActual);
    // The template appears at the viewer's own position and rotation.
    EXPECT_EQ(viewer->mActual->transform()->position(), (engine::Vector3{3, 0, 4}));
    EXPECT_NEAR(viewer->mActual->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(press("Up"), "1 Barrel");
    EXPECT_EQ(press("Up"), "2 Anvil");
    EXPECT_EQ(press("Up"), "0 Crate");
    EXPECT_EQ(press("Down"), "1 Barrel");
    EXPECT_EQ(press("Down"), "0 Crate");
    // Only the one shown is left in the scene.
    int instances = 0;
    // Each template found adds one, so a sum of 1 means that the earlier ones were removed when
    // they were replaced.
    for (const char* name : {"Crate", "Barrel", "Anvil"}) instances += w.rt.scene().findAny(name) != nullptr;
    EXPECT_EQ(instances, 1);
}

TEST(TemplateChange, AnEmptyListShowsNothingAndIgnoresTheKeys) {
    UtilityWorld w;
    w.load(R"({"objects": [{"name": "Viewer", "components": [{"class": "TemplateChange"}]}]})");
    engine::Input::setKey("Up", true);
    w.rt.frames(2);
    engine::Input::setKey("Up", false);
    auto* viewer = w.get<TemplateChange>("Viewer");
    // The key is down for two frames, yet with no templates the index must stay at 0.
    EXPECT_EQ(viewer->mIndex, 0);
    EXPECT_FALSE(viewer->mActual);
}

TEST(TemplateChange, AnIndexOutsideTheListShowsNothingAndSaysSo) {
    UtilityWorld w;
    w.load(R"({"objects": [{"name": "Viewer", "components": [{"class": "TemplateChange",
        "mTemplates": ["Crate", "Barrel"], "mIndex": 5}]}]})");
    EXPECT_FALSE(w.get<TemplateChange>("Viewer")->mActual);
    bool reported = false;
    // The message gives both the index and the size of the list, so a wrong scene value can be
    // found from the log.
    for (const auto& l : engine::Log::lines()) reported |= l.find("mIndex 5 is outside the 2 templates") != std::string::npos;
    EXPECT_TRUE(reported);
}
