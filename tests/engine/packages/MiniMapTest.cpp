/*
 * Loads a small scene from text and checks where the minimap puts its markers as the followed
 * target, scale and rotation change. MapScene looks up the map and two markers by path once the
 * scene is in the runtime. Marker positions and onMap are read after a frame, because the map
 * updates them there.
 */
#include "engine/packages/MiniMap.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/packages/MapMarker.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {
// The horse's marker is on a child object without a position of its own, so its place on the map
// comes from its parent. Targets pair a key used by follow() with an object's name.
const char* kScene = R"({"objects": [
    {"name": "Player", "position": [10, 0, 20]},
    {"name": "Raft", "position": [-50, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Horse", "position": [10, 0, 50], "children": [
        {"name": "Marker", "components": [{"class": "MapMarker", "icon": "horse"}]}]},
    {"name": "Cave", "position": [400, 0, 20], "components": [{"class": "MapMarker", "icon": "goal"}]},
    {"name": "MapCam"},
    {"name": "MiniMapCanvas", "components": [{"class": "MiniMap", "mapCanvas": "MiniMapCanvas",
        "mapCamera": "MapCam", "mapScale": 2, "mapRadius": 120,
        "targets": [{"name": "raft", "target": "Raft"}, {"name": "chrt", "target": "Player"}]}]}]})";

struct MapScene {
    Runtime rt;
    MiniMap* map = nullptr;
    MapMarker* horse = nullptr;
    MapMarker* cave = nullptr;
    MapScene() {
        ContentLibrary lib(".");
        std::string error;
        auto scene = lib.loadSceneText("Map", kScene, "map.json", error);
        EXPECT_TRUE(scene) << error;
        rt.setScene(std::move(scene));
        map = rt.scene().findByPath("MiniMapCanvas")->getComponent<MiniMap>();
        horse = rt.scene().findByPath("Horse/Marker")->getComponent<MapMarker>();
        cave = rt.scene().findByPath("Cave")->getComponent<MapMarker>();
    }
};
}  // namespace

TEST(MiniMap, FollowsTheChosenTargetAndPlacesMarkersAroundIt) {
    MapScene s;
    s.map->follow("chrt");
    s.rt.frame();
    EXPECT_EQ(s.map->followed(), s.rt.scene().findByPath("Player")->transform());
    EXPECT_TRUE(s.horse->onMap);
    EXPECT_EQ(s.horse->mapPosition, (Vector2{0, 60}));  // 30 units north, two canvas units each
    EXPECT_NEAR(s.cave->mapPosition.x, 120, 1e-4f);  // far east: pinned to the rim
    EXPECT_NEAR(s.cave->mapPosition.y, 0, 1e-4f);
    // The camera hangs 100 units above the followed target.
    EXPECT_EQ(s.rt.scene().findByPath("MapCam")->transform()->position(), (Vector3{10, 100, 20}));

    s.map->follow("raft");
    s.map->rotateWithTarget = true;  // the raft faces east: east is up on the map
    // With pinning off, a marker beyond the rim leaves the map instead of being held at its edge.
    s.map->pinToRim = false;
    s.rt.frame();
    EXPECT_EQ(s.map->following, "raft");
    EXPECT_FALSE(s.horse->onMap);  // 76 units away: beyond the rim
    // The horse is 60 east and 50 north of the raft, about 78 units away. At a scale of 2 that is
    // 156, outside the radius of 120; at 1 it fits.
    s.map->mapScale = 1;
    s.rt.frame();
    // With east up, the 60 units east become y = 60, and the 50 units north point left, so x =
    // -50.
    EXPECT_NEAR(s.horse->mapPosition.x, -50, 1e-3f);
    EXPECT_NEAR(s.horse->mapPosition.y, 60, 1e-3f);
}

TEST(MiniMap, HiddenMarkersLeaveTheMap) {
    MapScene s;
    s.rt.frame();
    ASSERT_TRUE(s.horse->onMap);
    s.horse->gameObject()->setActive(false);  // as the game hides the horse's marker
    s.rt.frame();
    EXPECT_FALSE(s.horse->onMap);
    // Made active again first, so that the next check depends on hide() alone.
    s.horse->gameObject()->setActive(true);
    s.horse->hide();
    s.rt.frame();
    EXPECT_FALSE(s.horse->onMap);
    s.horse->show();
    s.rt.frame();
    EXPECT_TRUE(s.horse->onMap);
}

TEST(MiniMap, UnknownFollowKeyIsReportedAndIgnored) {
    MapScene s;
    s.map->follow("chrt");
    // Drops the lines logged while loading, so the count below belongs to the unknown key.
    Log::clearLines();
    s.map->follow("boat");
    // The previous target stays in place when the key isn't found.
    EXPECT_EQ(s.map->following, "chrt");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0], "MiniMapCanvas:MiniMap: no follow target 'boat' (targets: raft, chrt)");
}
