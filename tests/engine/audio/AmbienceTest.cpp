// The ambience follows the survivor over a small island: surf on the beach, wind on the hill,
// birds among trees, the cave beyond the map's edge, muffling with the camera under the sea;
// and the fader moves towards a new place over its fade time, never jumping.
#include "engine/audio/Ambience.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/terrain/TerrainData.h"

using namespace engine;

namespace {
// 40 x 40 m rising from a beach at x = 0 (1 m over the sea) to a hill at x = 40 (16 m), with a
// wood of 30 trees round (20, 30).
std::shared_ptr<TerrainData> island() {
    auto d = std::make_shared<TerrainData>();
    d->heightmapResolution = 5;
    d->size = {40, 20, 40};
    const float column[5] = {0.05f, 0.1f, 0.15f, 0.4f, 0.8f};
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) d->heights.push_back(column[x]);
    std::vector<TreeInstance> trees;
    for (int i = 0; i < 30; ++i) {
        TreeInstance t;
        t.position = {0.5f + 0.1f * std::cos(static_cast<float>(i)), 0, 0.75f + 0.1f * std::sin(static_cast<float>(i))};
        trees.push_back(t);
    }
    d->setTreeInstances(std::move(trees));
    return d;
}
}  // namespace

TEST(Ambience, TheBedsFollowWhereTheSurvivorStands) {
    auto data = island();
    struct Case {
        const char* where;
        Vector3 survivor, listener;
        AmbienceMix expected;
    };
    const Vector3 above{0, 30, 0};
    for (const Case& c : {
             Case{"the beach", {2, 1, 5}, above, {true, 1, 0, 0, 0, 0}},
             Case{"the hill top", {40, 16, 5}, above, {true, 0, 1, 0, 0, 0}},
             Case{"the wood", {20, 3, 30}, above, {true, 1 - (3 - 1.5f) / 4.5f, 0, 1, 0, 0}},
             Case{"beyond the edge, dry", {90, 2, 20}, above, {true, 0, 0, 0, 1, 0}},
             Case{"beyond the edge, at sea", {-50, -1, 20}, above, {true, 1, 0, 0, 0, 0}},
             Case{"swimming off the beach", {2, -2, 5}, {2, -1.5f, 5}, {true, 1, 0, 0, 0, 1}},
         }) {
        AmbienceWhere w{data.get(), {0, 0, 0}, 0, c.survivor, c.listener};
        const AmbienceMix m = Ambience::at(w);
        EXPECT_TRUE(m.island) << c.where;
        EXPECT_NEAR(m.surf, c.expected.surf, 0.02f) << c.where;
        EXPECT_NEAR(m.wind, c.expected.wind, 0.02f) << c.where;
        EXPECT_NEAR(m.forest, c.expected.forest, 0.02f) << c.where;
        EXPECT_NEAR(m.cave, c.expected.cave, 0.02f) << c.where;
        EXPECT_NEAR(m.underWater, c.expected.underWater, 0.02f) << c.where;
    }
    // No terrain: no island, no beds; a point that is not finite: nothing either.
    EXPECT_FALSE(Ambience::at({}).island);
    const float nan = std::nanf("");
    const AmbienceMix lost = Ambience::at({data.get(), {}, 0, {nan, 0, nan}, {}});
    EXPECT_EQ(lost.surf + lost.wind + lost.forest + lost.cave, 0.0f);
}

TEST(Ambience, TheFaderCrossFadesOverItsTime) {
    AmbienceFader fader(2.0f);
    AmbienceMix beach{true, 1, 0, 0, 0, 0}, forest{true, 0, 0, 1, 0, 0};
    for (int i = 0; i < 100; ++i) fader.step(beach, 0.05f);
    EXPECT_FLOAT_EQ(fader.current().surf, 1);
    struct Case {
        float seconds, surf, forest;
    };
    float elapsed = 0;
    for (const Case& c : {Case{0.5f, 0.75f, 0.25f}, Case{1.0f, 0.5f, 0.5f}, Case{2.0f, 0, 1}, Case{3.0f, 0, 1}}) {
        while (elapsed < c.seconds - 1e-4f) {
            fader.step(forest, 0.05f);
            elapsed += 0.05f;
        }
        EXPECT_NEAR(fader.current().surf, c.surf, 0.01f) << c.seconds << " s in";
        EXPECT_NEAR(fader.current().forest, c.forest, 0.01f) << c.seconds << " s in";
    }
    // A step of no time, or of a time that is not a number, moves nothing.
    fader.step(beach, std::nanf(""));
    fader.step(beach, -1);
    EXPECT_FLOAT_EQ(fader.current().forest, 1);
    // Leaving the island starts the next scene from silence.
    fader.step(AmbienceMix{}, 0.05f);
    EXPECT_FALSE(fader.current().island);
    EXPECT_FLOAT_EQ(fader.current().forest, 0);
}
