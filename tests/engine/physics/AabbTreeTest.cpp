#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/physics/AabbTree.h"

using namespace engine;

// A body flung past the float range sits in the broad phase with infinite bounds: rebuilding
// the tree must neither convert its NaN centre to a bin (undefined) nor lose the others.
TEST(AabbTree, ABoxAtInfinityRebuildsWithTheOthersStillFound) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    AabbTree tree;
    for (uint32_t i = 0; i < 40; ++i) {
        const auto x = static_cast<float>(i);
        tree.insert(Aabb{{x, 0, 0}, {x + 0.5f, 1, 1}}, i);
    }
    tree.insert(Aabb{{0, inf, 0}, {1, inf, 1}}, 100);
    tree.insert(Aabb{{-inf, -inf, -inf}, {inf, inf, inf}}, 101);
    tree.rebuild();

    std::vector<uint32_t> found;
    tree.query(Aabb{{9.9f, 0.2f, 0.2f}, {12.1f, 0.8f, 0.8f}}, [&](uint32_t u) { found.push_back(u); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<uint32_t>{10, 11, 12, 101}));
    EXPECT_EQ(tree.proxyCount(), 42);
}
