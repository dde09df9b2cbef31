// MissionBot: plays Ten Days as a player would, one frame at a time. Before each frame it
// looks at the screen (which scene, which dialogs and buttons are up) and at the world (where
// the survivor, the objectives, trees and animals are, the navigation mesh), and answers with
// a player's inputs only: stick axes, keys and button presses through PlayerInput. It never
// calls into a component, writes a field or moves an object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bot/Pilot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PlayerControls.h"

namespace engine {
class Component;
class GameHost;
class MapMarker;
class TerrainData;
class Scene;
class GameObject;
class Button;
}  // namespace engine

namespace bot {

class MissionBot {
public:
    explicit MissionBot(engine::GameHost& host) : host_(host) {}

    // The hands the bot plays with (PlayerInput's own unless a window gives others).
    void setControls(engine::PlayerControls& controls) {
        controls_ = &controls;
        pilot_.setControls(controls);
    }

    // The survival day the bot is after (1 to 10): it opens it from the menus and plays it.
    void setMission(int mission);
    [[nodiscard]] int mission() const { return mission_; }
    // Looks and acts; call once before every frame.
    void think();
    // What the bot is doing, for progress lines and failure reports.
    [[nodiscard]] const std::string& doing() const { return doing_; }
    // One line for a trace: the task, where the survivor stands and what the sticks hold.
    [[nodiscard]] std::string describe() const;

private:
    void thinkNow();
    void thinkMenus(const std::string& scene);
    void thinkMission();
    void thinkLevelEnd();
    // Presses the first of these buttons (paths or names) that a player could press now.
    bool pressFirst(const std::vector<std::string>& buttons);
    // The same for a button that acts while held (the cut button): the finger comes down on
    // it now and is lifted before the next look.
    bool touchFirst(const std::vector<std::string>& buttons);
    bool pressable(engine::GameObject* go) const;
    bool press(engine::GameObject* go, bool hold = false);
    // Lifts the finger a touch left on a button.
    void lift();
    engine::GameObject* find(const std::string& nameOrPath) const;
    engine::GameObject* player() const;
    // The nearest object the map shows with this icon ("objective", "horse", "animal").
    // Distances count from `from`, the survivor when null.
    engine::GameObject* nearestMarker(const std::string& icon, engine::GameObject* from = nullptr) const;
    // The vehicle the player drives now (the raft), if any.
    engine::GameObject* vehicle() const;
    // A doorway whose far side lies much nearer `goal` than the walk there (a cave's hall).
    engine::GameObject* doorwayTowards(engine::GameObject& me, engine::Vector3 goal) const;
    // Walks to `goal`, through a doorway when that is the way.
    void walkTowards(engine::GameObject& me, engine::Vector3 goal, const std::string& what, float now);
    // Hunts the animals the day's objective icons ask for with the axe; false when none
    // is wanted or none is left.
    bool hunt(engine::GameObject& me, float now);
    // Fells the nearest standing tree with the cut button; false when there is none.
    bool chopTrees(engine::GameObject& me, float now);
    // The standing tree within half a metre of `point`, if any (a goal a trunk stands on).
    [[nodiscard]] bool treeAt(engine::Vector3 point, engine::Vector3& tree);
    // Where the island's trees stand, read again only when the terrain's trees change.
    const std::vector<engine::Vector3>& standingTrees();
    void say(std::string what) { doing_ = std::move(what); }
    // Refreshes the lists of map markers and vehicles (once a second, or on a new scene).
    void look();

    engine::GameHost& host_;
    engine::PlayerControls* controls_ = &engine::PlayerControls::direct();
    Pilot pilot_;
    int mission_ = 1;
    std::string doing_ = "starting";
    double lastPressAt_ = -1e9;
    std::string lastPressed_;
    engine::Ref<engine::GameObject> held_;  // the button a finger rests on
    std::map<std::string, double> ignoredUntil_;  // button path -> unscaled time
    // The tree being felled: where it stands, when the bot first swung at it, and trees it
    // gave up on (another trunk or a rock in the way).
    bool haveTree_ = false;
    engine::Vector3 tree_;
    float treeSince_ = 0;
    std::vector<engine::Vector3> skippedTrees_;
    std::weak_ptr<const engine::TerrainData> treesOf_;  // held weakly: a new island is never taken for the old
    uint64_t treesRevision_ = 0;
    std::vector<engine::Vector3> trees_;
    engine::Scene* lookedAt_ = nullptr;
    double lookedAtTime_ = -1e9;
    std::vector<engine::Ref<engine::MapMarker>> markers_;
    std::vector<engine::Ref<engine::Component>> vehicles_;
};

}  // namespace bot
