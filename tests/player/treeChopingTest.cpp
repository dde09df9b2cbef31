#include "player/treeChoping.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/terrain/Terrain.h"

namespace {
std::shared_ptr<engine::TerrainData> grove(int trees) {
    auto data = std::make_shared<engine::TerrainData>();
    data->name = "Grove";
    for (int i = 0; i < trees; ++i) {
        engine::TreeInstance t;
        t.position = {0.1f * static_cast<float>(i + 1), 0, 0.5f};
        t.heightScale = 1.0f + 0.1f * static_cast<float>(i);
        data->treeInstances.push_back(t);
    }
    return data;
}
}  // namespace

TEST(treeChoping, ResetPutsBackTheTreesOfTheFirstFrame) {
    auto data = grove(3);
    const auto original = data->treeInstances;
    {
        engine::Runtime rt;
        auto* terrain = rt.scene().createObject("Terrain")->addComponent<engine::Terrain>();
        terrain->setTerrainData(data);
        auto* axe = rt.scene().createObject("Player")->addComponent<treeChoping>();
        rt.frame();
        terrain->setTreeInstances({original[2]});  // two trees felled
        engine::Log::clearLines();
        axe->ResetTrees();
        EXPECT_EQ(terrain->treeInstances(), original);
        ASSERT_FALSE(engine::Log::lines().empty());
        EXPECT_EQ(engine::Log::lines().back(), "Quitcalled");
        terrain->setTreeInstances({});
    }
    EXPECT_TRUE(data->treeInstances.empty());  // the data outlives the scene: only a reset restores it
}

TEST(treeChoping, AResetBeforeTheFirstFrameLeavesTheTreesAlone) {
    engine::Runtime rt;
    auto* terrain = rt.scene().createObject("Terrain")->addComponent<engine::Terrain>();
    terrain->setTerrainData(grove(2));
    auto* axe = rt.scene().createObject("Player")->addComponent<treeChoping>();
    axe->ResetTrees();
    EXPECT_EQ(terrain->treeInstanceCount(), 2);
}
