// The raft day's controls must be where a thumb can reach them: each is the topmost thing
// at its own centre once the mission has shown the raft canvas, the general controls and
// the map on the headless screen.
#include <gtest/gtest.h>

#include "engine/platform/GameHost.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UILayout.h"

TEST(RaftCanvas, ItsStickAndButtonsAreTheTopmostAtTheirCentres) {
    engine::Runtime rt;
    engine::ContentLibrary lib{engine::GameHost::defaultContentDir()};
    std::string error;
    auto scene = lib.loadScene("GamePlay_Surv", error);
    ASSERT_TRUE(scene) << error;
    rt.setScene(std::move(scene));
    for (const char* shown : {"UI/SwimmerCanvas", "UI/GeneralCanves", "UI/MiniMap_", "UI/MiniMapController"})
        rt.scene().findByPath(shown)->setActive(true);
    engine::UILayout layout;
    layout.build(rt, 1280, 720);
    for (const char* path : {"UI/SwimmerCanvas/RaftStick", "UI/SwimmerCanvas/PaddleButton", "UI/SwimmerCanvas/BrakeButton"}) {
        engine::GameObject* control = rt.scene().findByPath(path);
        ASSERT_TRUE(control) << path;
        const engine::UiNode* node = layout.find(control);
        ASSERT_TRUE(node) << path;
        engine::Vector2 centre{node->screen.x + node->screen.width / 2, node->screen.y + node->screen.height / 2};
        engine::GameObject* hit = layout.hitTest(centre);
        EXPECT_EQ(hit, control) << path << " is covered by " << (hit ? hit->path() : "nothing");
    }
}
