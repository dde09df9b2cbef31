// What a frame of the heaviest views costs to draw, counted from the frame plans the window
// draws (shadow casters, the views' batches, the particles): the camp on day 1, the hunting
// grounds of day 5 among the deer, and the raft on the bay on day 6. A phone draws at most
// 200,000 triangles and 100 draw calls a frame.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/CommandInterpreter.h"
#include "engine/packages/MiniMap.h"
#include "engine/platform/GameHost.h"
#include "engine/render/FramePlan.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {
constexpr float kAspect = 1280.0f / 720.0f;
constexpr size_t kTriangles = 200000, kDrawCalls = 100;

struct View {
    const char* name;
    std::vector<const char*> lines;
};

// Every camera but the map's, as the window draws them, with two seconds of particles.
DrawStats frameCost(Runtime& rt) {
    ParticleField particles;
    for (int i = 0; i < 40; ++i) {
        rt.frame();
        particles.update(RenderWorld::collect(rt).particles, 0.05f);
    }
    RenderFrame frame = RenderWorld::collect(rt);
    std::vector<ObjectHandle> mapCameras;
    for (MiniMap* m : rt.findObjectsOfType<MiniMap>())
        if (Transform* t = m->mapCamera.get()) mapCameras.push_back(t->gameObject()->handle());
    DrawStats total;
    FramePlan plan;
    for (const CameraItem* camera : FramePlan::camerasSeen(frame, mapCameras)) {
        plan.build(frame, *camera, kAspect, &particles);
        total += plan.stats();
    }
    return total;
}
}  // namespace

TEST(RenderBudget, TheHeaviestViewsFitAPhonesFrame) {
    const std::vector<View> views = {
        {"the camp on day 1",
         {"pref set Level_survival int 1", "load GamePlay_Surv", "press @SkipButton",
          "until @ObjectiveDialouge.active == true within 30", "press @ObjectiveOkButton", "wait 3"}},
        {"the hunting grounds on day 5",
         {"pref set Level_survival int 5", "pref set unlocking_no_pref_survival int 5", "load GamePlay_Surv",
          "press @SkipButton", "frames 1", "press @ObjectiveOkButton", "place @Player at @Gazelle_1 4 0 4",
          "wait 2"}},
        {"the raft on the bay on day 6",
         {"pref set Level_survival int 6", "pref set unlocking_no_pref_survival int 6", "load GamePlay_Surv",
          "press @SkipButton", "frames 1", "press @ObjectiveOkButton", "wait 3"}},
        {"the crash on day 1",
         {"pref set Level_survival int 1", "load GamePlay_Surv", "wait 6"}},
    };
    for (const View& v : views) {
        TempFolder temp{"tendays-render-budget"};
        GameHostOptions options;
        options.dataDir = temp.path();
        GameHost host(options);
        ASSERT_TRUE(host.ok()) << host.error();
        std::ostringstream out;
        CommandInterpreter console(host, out, ".");
        console.execute("pref set tutorial int 1");
        for (const char* line : v.lines) ASSERT_NO_THROW(console.execute(line)) << v.name << ": " << line;
        DrawStats cost = frameCost(host.runtime());
        EXPECT_LE(cost.triangles, kTriangles) << v.name;
        EXPECT_LE(cost.drawCalls, kDrawCalls) << v.name;
        EXPECT_GT(cost.triangles, 1000u) << v.name << ": something is drawn";
        std::cout << v.name << ": " << cost.triangles << " triangles, " << cost.drawCalls << " draw calls\n";
    }
}
