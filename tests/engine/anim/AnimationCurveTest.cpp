/*
 * Checks that an AnimationCurve interpolates between its keys and that a clip loaded from an asset
 * file carries its curves, found by property name.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/ContentLibrary.h"
#include "tests/support/TempFolder.h"

using namespace engine;

TEST(AnimationCurve, StraightLinesBetweenKeysHeldAtTheEnds) {
    AnimationCurve flash{"alpha", {{0, 0}, {0.2f, 1}, {1, 0}}};
    // The times cover both outsides, the keys and the slopes. At 0.6 the curve is 0.4 into the 0.8
    // long fall from 1 to 0, which gives 0.5.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.1f, 0.5f}, {0.2f, 1}, {0.6f, 0.5f}, {1, 0}, {5, 0}};
    for (auto [t, v] : cases) EXPECT_NEAR(flash.evaluate(t), v, 1e-5f) << "at " << t;
    EXPECT_EQ(AnimationCurve{}.evaluate(0.5f), 1.0f) << "no keys: the value is left as it is";
}

TEST(AnimationCurve, ClipsReadTheirCurvesFromAssetFiles) {
    TempFolder dir("tendays-curve");
    dir.write("assets/fade.json", R"({"assets": [{"type": "AnimationClip", "name": "fade", "length": 2,
        "curves": [{"property": "alpha", "keys": [[0, 1], [2, 0]]}]}]})");
    ContentLibrary library(dir.path());
    auto clip = library.asset<AnimationClip>("AnimationClip", "fade");
    ASSERT_TRUE(clip);
    const AnimationCurve* alpha = clip->curve("alpha");
    ASSERT_TRUE(alpha);
    // Three quarters of the way from 1 down to 0 leaves 0.25.
    EXPECT_NEAR(alpha->evaluate(1.5f), 0.25f, 1e-5f);
    EXPECT_EQ(clip->curve("scale"), nullptr);
}
