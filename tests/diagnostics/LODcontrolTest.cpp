/*
 * Checks that one of three models is shown according to the camera's distance. The choice is
 * tested first as a plain function of the ranges and a distance, then in a scene where the camera
 * moves and each frame updates which model is active.
 */
#include "diagnostics/LODcontrol.h"

#include <gtest/gtest.h>

#include "tests/diagnostics/UtilityWorld.h"

using utility_test::UtilityWorld;

TEST(LODcontrol, ExactlyTenAlreadyCountsAsTheSecondModel) {
    struct Case {
        float distance;
        int level;
    };
    // The level is the number of ranges already reached: 9.99 reaches none, 10 reaches the first,
    // 30 reaches both. Past the last range it stays at 2.
    const Case cases[] = {{0, 0}, {9.99f, 0}, {10, 1}, {29.9f, 1}, {30, 2}, {500, 2}};
    for (const Case& c : cases) EXPECT_EQ(LODcontrol::levelFor({10, 30}, c.distance), c.level) << c.distance;
}

TEST(LODcontrol, SwitchesModelsAsTheCameraMoves) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Cam", "position": [0, 0, 5], "components": [{"class": "Camera"}]},
      {"name": "Hut", "components": [{"class": "LODcontrol", "distRanges": [10, 30],
         "lodModels": ["Hut/Near", "Hut/Mid", "Hut/Far"], "playerCam": "Cam"}],
       "children": [{"name": "Near"}, {"name": "Mid"}, {"name": "Far"}]}]})");
    auto shown = [&] {
        return std::vector<bool>{w.obj("Hut/Near")->activeSelf(), w.obj("Hut/Mid")->activeSelf(),
                                 w.obj("Hut/Far")->activeSelf()};
    };
    // The scene leaves all three models active, so this also shows that loading has already
    // switched the two others off.
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(w.get<LODcontrol>("Hut")->current, 0);
    w.obj("Cam")->transform()->setPosition({0, 0, 10});
    w.rt.frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // The camera goes straight up to 40, which shows that height counts towards the distance.
    w.obj("Cam")->transform()->setPosition({0, 40, 0});
    w.rt.frame();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(w.get<LODcontrol>("Hut")->current, 2);
}
