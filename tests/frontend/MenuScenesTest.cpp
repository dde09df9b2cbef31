/*
 * Loads the shipped menu scenes from the default content directory and checks that each is in the
 * build list and that its buttons have a click handler. It stands apart from the menu fixture,
 * whose in-memory library has no scene files.
 */
#include <gtest/gtest.h>

#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {
const char* kMenuScenes[] = {"Boot",
                             "Home",
                             "ModeSelection",
                             "LevelSelection_Survival",
                             "LevelSelection_Training",
                             "LevelSelection_Driving",
                             "CharacterSelection",
                             "Levels",
                             "MAinMenu",
                             "DrivingScene"};
}

// Every menu scene is in the build list, loads, and wires every one of its buttons.
TEST(MenuScenes, LoadAndBindEveryButton) {
    engine::Runtime rt;
    engine::ContentLibrary content(engine::GameHost::defaultContentDir());
    std::vector<std::string> build;
    std::string error;
    ASSERT_TRUE(content.readBuildList(build, error)) << error;
    // The boot scene has to be first in the list, not merely present.
    EXPECT_EQ(build.front(), "Boot");
    for (const char* name : kMenuScenes) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(build.begin(), build.end(), name), build.end());
        auto scene = content.loadScene(name, error);
        // A scene that fails to load ends the whole test, while a missing list entry or an unwired
        // button is reported and the loop goes on.
        ASSERT_TRUE(scene) << error;
        for (auto* b : scene->findObjectsOfType<engine::Button>(true))
            EXPECT_FALSE(b->onClick.empty()) << b->gameObject()->path();
    }
}
