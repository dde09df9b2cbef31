/*
 * Runs two light effects over many frames and checks that the intensity stays within bounds yet
 * does move. Both effects vary from frame to frame, so the tests collect extremes or a changed
 * flag instead of expecting exact values. Lights that should be left alone are compared exactly.
 */
#include <gtest/gtest.h>

#include "diagnostics/FireLightScript.h"
#include "diagnostics/LightFlickering.h"
#include "engine/render/Light.h"
#include "tests/diagnostics/UtilityWorld.h"

using utility_test::UtilityWorld;

TEST(LightFlickering, StaysWithinItsRangeAndHoldsWithSmoothZero) {
    UtilityWorld w;
    w.load(R"({"objects": [
      {"name": "Still", "components": [{"class": "Light", "intensity": 2.5}, {"class": "LightFlickering", "smooth": 0}]},
      {"name": "Lamp", "components": [{"class": "Light", "intensity": 3}, {"class": "LightFlickering", "smooth": 30}]},
      {"name": "Off", "components": [{"class": "Light", "intensity": 3, "enabled": false}, {"class": "LightFlickering", "smooth": 30}]}]})");
    bool changed = false;
    for (int i = 0; i < 120; ++i) {
        w.rt.frame();
        float lamp = w.get<engine::Light>("Lamp")->intensity;
        EXPECT_GE(lamp, 0.0f);
        EXPECT_LE(lamp, 7.0f);
        changed |= lamp != 3.0f;
    }
    EXPECT_TRUE(changed);
    // A smooth of zero holds the light at its authored intensity, and a light that is disabled
    // isn't touched either.
    EXPECT_EQ(w.get<engine::Light>("Still")->intensity, 2.5f);
    EXPECT_EQ(w.get<engine::Light>("Off")->intensity, 3.0f);
}

TEST(FireLightScript, IntensityFollowsTheNoiseBetweenItsBounds) {
    UtilityWorld w;
    // The light starts at 9, far above maxIntensity, so the upper bound checked below also proves
    // that the first frame already replaced it.
    w.load(R"({"objects": [
      {"name": "Campfire", "components": [{"class": "Light", "intensity": 9},
         {"class": "FireLightScript", "fireLight": "Campfire:Light", "minIntensity": 0.25, "maxIntensity": 0.5}]}]})");
    auto* light = w.get<engine::Light>("Campfire");
    auto* fire = w.get<FireLightScript>("Campfire");
    // The start values lie outside 0.25 to 0.5 on the wrong sides, so the first sample replaces
    // both. A light that never moved would leave lo equal to hi and fail the last check.
    float lo = 1, hi = 0;
    for (int i = 0; i < 300; ++i) {
        w.rt.frame();
        EXPECT_GE(fire->random, 0.0f);
        EXPECT_LE(fire->random, 150.0f);
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
    }
    EXPECT_GE(lo, 0.25f);
    EXPECT_LE(hi, 0.5f);
    EXPECT_LT(lo, hi);
}
