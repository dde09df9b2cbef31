/*
 * Plays the game one decision at a time by looking at the running scene and working its buttons
 * and sticks. Each think() lets go of the last held button, picks a menu, level-end or mission
 * branch by scene name, and then has the controls act on what was decided. Button work goes
 * through press(), which keeps the tap rhythm in lastPressAt_ and lastPressed_, while movement
 * goes through pilot_. In a mission, look() must run before vehicle() and nearestMarker(), since
 * both read the lists it caches. The chosen tree and its start time also persist between calls, so
 * a chop can span many of them.
 */
#include "bot/MissionBot.h"

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "frontend/Catalogue.h"
#include "player/DoorControl.h"
#include "player/LocomotionPlayer.h"
#include "engine/packages/MapMarker.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace bot {

using engine::GameObject;

namespace {
// A thumb needs a moment between taps; pressing faster than this would also press a button
// that only just appeared under the finger.
constexpr double kPressInterval = 0.25;

// Dialogs and overlays of a mission, in the order a player clears them.
const std::vector<std::string> kMissionOverlays = {
    "StoryNextButton", "CommNextButton", "TutorialCancelButton", "ObjectiveOkButton", "ResumeButton",
};
}  // namespace

void MissionBot::setMission(int mission) { mission_ = mission; }

// A name with a slash is looked up as a path and returned without a visibility check, so callers
// using paths test activeInHierarchy or pressable() themselves. A bare name matches only objects
// that are active. The main scene is searched before the persistent one, and null means neither
// has it.
GameObject* MissionBot::find(const std::string& nameOrPath) const {
    engine::Runtime& rt = host_.runtime();
    bool isPath = nameOrPath.find('/') != std::string::npos;
    for (engine::Scene* s : {&rt.scene(), &rt.persistentScene()}) {
        GameObject* go = isPath ? s->findByPath(nameOrPath) : nullptr;
        if (!go && !isPath) {
            // The first shown object of that name, so a hidden twin does not mask it.
            for (const auto& o : s->objects())
                if (!o->isDestroyed() && o->name == nameOrPath && o->activeInHierarchy()) return o.get();
        }
        if (go) return go;
    }
    return nullptr;
}

bool MissionBot::pressable(GameObject* go) const {
    if (!go || !go->activeInHierarchy()) return false;
    auto* b = go->getComponent<engine::Button>();
    return b && b->interactable && b->enabled();
}

// Returns true when the tap was made or the finger is still busy, so callers treat both as the
// button being dealt with. With hold set, the button is touched and remembered in held_ for lift()
// to release; otherwise it gets a complete press.
bool MissionBot::press(GameObject* go, bool hold) {
    double now = host_.runtime().clock().unscaledTime;
    if (now - lastPressAt_ < kPressInterval) return true;  // still lifting the finger
    if (!pressable(go)) return false;
    // A button still up a while after its press did nothing a player could see: leave it be
    // for a few seconds rather than tapping it forever.
    std::string path = go->path();
    // Only the next pressFirst() is affected; this press still goes ahead. Pressed at 10.0 and
    // again at 10.5, a button is passed over until 15.5. touchFirst() does not consult the list,
    // so repeated axe strikes are not held back by it.
    if (path == lastPressed_ && now - lastPressAt_ < 1.0) ignoredUntil_[path] = now + 5.0;
    // Nothing of it under a finger yet (a screen not drawn yet, a panel over it): try again later.
    if (!(hold ? controls_->touch(*go, true) : controls_->press(*go))) return false;
    // Recorded only after the touch was accepted, so lift() never releases a button that was not
    // taken.
    if (hold) held_ = go;
    lastPressAt_ = now;
    lastPressed_ = path;
    return true;
}

// Ends the touch begun by press() with hold set. The reference can go empty or the button can be
// hidden in the meantime, so both are checked before the release is sent, and held_ is cleared
// either way.
void MissionBot::lift() {
    if (!held_) return;
    // A hidden button has let go by itself.
    if (GameObject* go = held_.get(); go && go->activeInHierarchy()) controls_->touch(*go, false);
    held_ = nullptr;
}

// Only the first pressable button is tried: if its touch is refused, the later names are not
// attempted in this call.
bool MissionBot::touchFirst(const std::vector<std::string>& buttons) {
    for (const std::string& b : buttons)
        if (GameObject* go = find(b); pressable(go)) return press(go, true);
    return false;
}

// Order in the list is priority. Buttons that are missing, not pressable or still being ignored
// are passed over, so a dead button cannot block the ones after it. False tells the caller that
// nothing was pressed and it may go on to other work.
bool MissionBot::pressFirst(const std::vector<std::string>& buttons) {
    double now = host_.runtime().clock().unscaledTime;
    for (const std::string& b : buttons) {
        GameObject* go = find(b);
        if (!pressable(go)) continue;
        auto ignored = ignoredUntil_.find(go->path());
        if (ignored != ignoredUntil_.end() && now < ignored->second) continue;
        return press(go);
    }
    return false;
}

GameObject* MissionBot::player() const {
    GameObject* p = host_.runtime().scene().findWithTag("Player");
    return p;
}

void MissionBot::look() {
    // The lists change only when objects come or go; a look a second is how often a player
    // glances at the map.
    engine::Scene* scene = &host_.runtime().scene();
    double now = host_.runtime().clock().unscaledTime;
    // A different scene refreshes the lists at once, whatever the time, so that markers of the
    // previous scene are not followed.
    if (scene == lookedAt_ && now - lookedAtTime_ < 1.0) return;
    lookedAt_ = scene;
    lookedAtTime_ = now;
    markers_.clear();
    for (auto* m : scene->findObjectsOfType<engine::MapMarker>(true)) markers_.push_back(m);
    vehicles_.clear();
    // The class is found by its registered name. If it is not registered, the list stays empty and
    // vehicle() returns null.
    if (const engine::ClassInfo* driven = engine::Registry::find("VehicleControl"))
        for (engine::Component* c : scene->findComponents(*driven, true)) vehicles_.push_back(c);
}

// An enabled, active vehicle component is taken to mean that the survivor is aboard;
// thinkMission() then steers the vehicle and leaves the survivor alone.
GameObject* MissionBot::vehicle() const {
    for (const auto& c : vehicles_)
        if (c && c->enabled() && c->gameObject()->activeInHierarchy()) return c->gameObject();
    return nullptr;
}

// Measures from `from`, or from the survivor when it is null. Active and enabled are read here and
// not in look(), so a marker switched off since the last look is already left out. Equal distances
// keep the earlier marker.
GameObject* MissionBot::nearestMarker(const std::string& icon, GameObject* from) const {
    GameObject* me = from ? from : player();
    if (!me) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // What the map shows is what a player follows.
    for (const auto& ref : markers_) {
        engine::MapMarker* marker = ref.get();
        if (!marker) continue;
        GameObject* go = marker->gameObject();
        if (marker->icon != icon || !go->activeInHierarchy() || !marker->enabled()) continue;
        float d = engine::Vector3::distance(go->transform()->position(), me->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    }
    return best;
}

// Builds the progress line from the last say() text, the position to one decimal and the sticks to
// two: 12.34 shows as 12.3 and 0.707 as 0.71. Without a survivor the position is left out.
std::string MissionBot::describe() const {
    std::string line = doing_;
    if (GameObject* me = player()) {
        engine::Vector3 p = me->transform()->position();
        line += " | at " + engine::formatNumber(std::round(p.x * 10) / 10) + " " +
                engine::formatNumber(std::round(p.y * 10) / 10) + " " + engine::formatNumber(std::round(p.z * 10) / 10);
    }
    for (const char* axis : {"Vertical", "Horizontal", "h1"})
        line += std::string(" ") + axis + "=" + engine::formatNumber(std::round(engine::Input::getAxis(axis) * 100) / 100);
    return line;
}

// Compares walking straight to the goal with walking to a door and on from its exit, counting the
// passage itself as free. Null means that going straight is the better choice.
GameObject* MissionBot::doorwayTowards(GameObject& me, engine::Vector3 goal) const {
    engine::Vector3 at = me.transform()->position();
    // With the goal 40 away, a route must total less than 35. A door 6 away whose exit is 10 from
    // the goal totals 16 and is taken. A goal within 5 never uses a door, because no total is
    // below zero.
    float best = engine::Vector3::distance(at, goal) - 5.0f;  // a door must save real ground
    GameObject* via = nullptr;
    for (GameObject* door : host_.runtime().scene().findGameObjectsWithTag(catalogue::tags::doorway)) {
        auto* control = door->getComponent<DoorControl>();
        if (!control || !control->teleportTo) continue;
        float d = engine::Vector3::distance(at, door->transform()->position()) +
                  engine::Vector3::distance(control->teleportTo->position(), goal);
        if (d < best) {
            best = d;
            via = door;
        }
    }
    return via;
}

void MissionBot::walkTowards(GameObject& me, engine::Vector3 goal, const std::string& what, float now) {
    if (GameObject* door = doorwayTowards(me, goal)) {
        auto* legs = me.getComponent<LocomotionPlayer>();
        // The button is pressed only when the door the survivor stands at is the chosen one; at
        // any other door the bot walks on.
        if (legs && legs->atDoor && legs->currentDoor.get() == door) {
            pilot_.release();
            say("taking the doorway " + door->name + " towards " + what);
            pressFirst({"DoorButton"});
            return;
        }
        say("walking to the doorway " + door->name + " towards " + what);
        // Into the doorway's volume, not just up to it.
        pilot_.steerTo(me, door->transform()->position(), 0.3f, now);
        return;
    }
    say("walking to " + what);
    pilot_.steerTo(me, goal, 0.5f, now);
}

// Returns true while there is an animal to deal with, which ends the mission step for this call.
// False, when no animal icon is shown or no wanted animal is found, lets thinkMission() go on to
// wood and markers.
bool MissionBot::hunt(GameObject& me, float now) {
    // The objective icons on the HUD say which animals the day wants.
    struct Quarry {
        const char* icon;
        const char* name;
    };
    static const Quarry kQuarry[] = {
        {"DeerIocn", catalogue::names::containsGazelle}, {"SheepIocn", catalogue::names::containsSheep},
        {"LionIocn", catalogue::names::containsLion},    {"BearIocn", catalogue::names::containsBear},
        {"wolfIocn", catalogue::names::containsWolf},
    };
    std::vector<std::string> wanted;
    for (const Quarry& q : kQuarry) {
        GameObject* icon = find(std::string("UI/GeneralCanves/ObjectivesHUD/") + q.icon);
        if (icon && icon->activeInHierarchy()) wanted.emplace_back(q.name);
    }
    if (wanted.empty()) return false;
    engine::Vector3 at = me.transform()->position();
    GameObject* prey = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const char* tag : {catalogue::tags::Animals, catalogue::tags::wildAnimals})
        for (GameObject* a : host_.runtime().scene().findGameObjectsWithTag(tag)) {
            bool isWanted = false;
            // A substring test, so an object whose name has more text around the catalogue name
            // still counts.
            for (const auto& w : wanted) isWanted = isWanted || a->name.find(w) != std::string::npos;
            float d = engine::Vector3::distance(a->transform()->position(), at);
            if (isWanted && d < best) {
                best = d;
                prey = a;
            }
        }
    if (!prey) return false;
    engine::Vector3 there = prey->transform()->position();
    // The button being pressable, not a measured distance, decides whether the prey is in reach.
    if (pressable(find("CutButton"))) {
        // In reach: face it and strike; the button cools down between strikes.
        if (!pilot_.face(me, there, 20.0f)) {
            say("turning to " + prey->name);
            return true;
        }
        say("striking " + prey->name);
        touchFirst({"CutButton"});
        return true;
    }
    say("going after " + prey->name);
    pilot_.steerTo(me, there, 0.8f, now);
    return true;
}

// World positions of the terrain's trees, rebuilt only when the terrain data is another object or
// its revision has changed. The returned reference is to the shared trees_ list, so a later call
// can change what it holds.
const std::vector<engine::Vector3>& MissionBot::standingTrees() {
    auto* terrain = host_.runtime().scene().findObjectOfType<engine::Terrain>();
    std::shared_ptr<const engine::TerrainData> data = terrain ? terrain->terrainData() : nullptr;
    if (!data) {
        trees_.clear();
        treesOf_.reset();
        return trees_;
    }
    if (data != treesOf_.lock() || data->revision() != treesRevision_) {
        trees_.clear();
        for (const auto& t : data->treeInstances) trees_.push_back(terrain->treeWorldPosition(t));
        treesOf_ = data;
        treesRevision_ = data->revision();
    }
    return trees_;
}

// Height is ignored, so a marker floating above a trunk still matches. `tree` is written only when
// the result is true.
bool MissionBot::treeAt(engine::Vector3 point, engine::Vector3& tree) {
    for (const engine::Vector3& p : standingTrees()) {
        float dx = p.x - point.x, dz = p.z - point.z;
        if (dx * dx + dz * dz < 0.25f) {  // within half a metre
            tree = p;
            return true;
        }
    }
    return false;
}

// Works on one tree over many calls: keep or choose the target, walk to it, face it, swing. True
// means this call was spent on a tree; false means there is none left to try.
bool MissionBot::chopTrees(GameObject& me, float now) {
    const std::vector<engine::Vector3>& trees = standingTrees();
    if (trees.empty()) return false;
    engine::Vector3 at = me.transform()->position();
    // A felled tree is noticed by its position leaving the list, so the target is compared by
    // place, with 0.05 of tolerance, and not by index, which may shift.
    auto standing = [&](engine::Vector3 p) {
        for (const engine::Vector3& t : trees)
            if ((t - p).sqrMagnitude() < 0.05f * 0.05f) return true;
        return false;
    };
    if (haveTree_ && !standing(tree_)) haveTree_ = false;  // down: on to the next
    // The clock starts when the tree is chosen, so the walk counts too: a tree chosen at 100 is
    // given up after 125 and skipped in later searches.
    if (haveTree_ && now - treeSince_ > 25.0f) {
        skippedTrees_.push_back(tree_);
        haveTree_ = false;
    }
    if (!haveTree_) {
        float best = std::numeric_limits<float>::max();
        for (const engine::Vector3& p : trees) {
            bool skipped = false;
            for (const auto& s : skippedTrees_) skipped = skipped || engine::Vector3::distance(s, p) < 0.05f;
            float d = engine::Vector3::distance(p, at);
            if (!skipped && d < best) {
                best = d;
                tree_ = p;
            }
        }
        // An untouched `best` means that every tree is on the skipped list.
        if (best == std::numeric_limits<float>::max()) return false;
        haveTree_ = true;
        treeSince_ = now;
    }
    // Stand a step from the trunk on this side, face it, swing.
    engine::Vector3 away = at - tree_;
    away.y = 0;
    float len = away.magnitude();
    // Scales the level offset to 1.1: standing 5 away along x, the offset (5, 0, 0) becomes (1.1,
    // 0, 0). Almost on top of the trunk there is no direction to scale and the division would blow
    // up, so the x axis is used.
    engine::Vector3 stand = len > 0.01f ? tree_ + away * (1.1f / len) : tree_ + engine::Vector3{1.1f, 0, 0};
    // The limit is wider than the 1.1 of the standing point, so the survivor need not reach that
    // point exactly before turning and swinging.
    if (std::hypot(at.x - tree_.x, at.z - tree_.z) > 1.35f) {
        say("walking to a tree");
        pilot_.steerTo(me, stand, 0.2f, now);
        return true;
    }
    if (!pilot_.face(me, tree_, 6.0f)) {
        say("turning to the tree");
        return true;
    }
    // The axe rests after a swing while the tree comes down; the CHOP button does not show that.
    if (GameObject* axe = find("CutButton"); axe && !pressable(axe)) {
        say("waiting for the axe");
        return true;
    }
    say("swinging the axe");
    touchFirst({"TreeCutButton", "CutButton"});
    return true;
}

// The order matters: the previous touch is released before a new one can start, and act() comes
// last so that it works with this call's decisions.
void MissionBot::think() {
    // A touch lasts one frame: long enough for what it holds to be seen, as a tap is.
    lift();
    thinkNow();
    controls_->act();
}

void MissionBot::thinkNow() {
    const std::string& scene = host_.runtime().scene().name();
    if (scene == "GamePlay_Surv") return thinkMission();
    if (scene == "LevelEnd") return thinkLevelEnd();
    thinkMenus(scene);
}

// Stops the pilot first, so no steering from a mission carries over into the menus. mission_ only
// matters on the day selection; any scene not listed here is left through its back button.
void MissionBot::thinkMenus(const std::string& scene) {
    pilot_.release();
    if (scene == "Home") {
        say("opening the survival days");
        pressFirst({"Canvas/PlayButton"});
    } else if (scene == "LevelSelection_Survival") {
        say("choosing day " + std::to_string(mission_));
        pressFirst({"Canvas/Missions/Mission" + std::to_string(mission_)});
    } else if (scene == "Boot") {
        say("waiting for the home screen");
    } else {
        say("finding the way back from " + scene);
        pressFirst({"Canvas/BackButton", "BackButton"});
    }
}

void MissionBot::thinkLevelEnd() {
    pilot_.release();
    say("leaving the level-end screen");
    // The rate-us and promotion pop-ups first, then on to the day selection.
    pressFirst({"RateDialogNoButton", "PopUpCrossButton", "NextButton", "HomeButton"});
}

// The branches run in order of urgency and the first that finds work ends the call: dialogs, raft,
// running, hunting, wood, objective markers, then a horse to ride.
void MissionBot::thinkMission() {
    look();
    // This is also true in the short wait between two taps, so the survivor stands still until the
    // dialogs are gone. A dialog button being ignored no longer counts, and the mission goes on.
    if (pressFirst(kMissionOverlays)) {
        pilot_.release();
        say("clearing a dialog");
        return;
    }
    if (GameObject* raft = vehicle()) {
        // Distance is measured from the raft, since that is what has to arrive.
        if (GameObject* goal = nearestMarker("objective", raft)) {
            say("steering the raft to " + goal->name);
            pilot_.driveTo(*raft, goal->transform()->position(), 1.0f);
        } else {
            pilot_.release();
            say("on the raft, looking for where to go");
        }
        return;
    }
    GameObject* me = player();
    if (!me || !me->activeInHierarchy()) {
        pilot_.release();
        say("waiting for the survivor");
        return;
    }
    float now = engine::Time::timeSinceLevelLoad();
    auto* legs = me->getComponent<LocomotionPlayer>();
    // Running covers the island twice as fast; the toggle stays on once pressed.
    if (legs && !legs->Run_Status && pressFirst({"RunButton"})) return;
    if (hunt(*me, now)) return;
    if (GameObject* woods = find("UI/GeneralCanves/ObjectivesHUD/WoodsIocn"); woods && woods->activeInHierarchy()) {
        if (chopTrees(*me, now)) return;
    }
    if (GameObject* goal = nearestMarker("objective")) {
        // A goal with a trunk standing on it is reached by felling the tree first.
        engine::Vector3 trunk;
        if (treeAt(goal->transform()->position(), trunk)) {
            // The target and its clock are set only when the trunk differs from the current one.
            // Setting them on each call would restart the 25 seconds in chopTrees() every time.
            if (!haveTree_ || engine::Vector3::distance(tree_, trunk) > 0.05f) {
                tree_ = trunk;
                haveTree_ = true;
                treeSince_ = now;
            }
            if (chopTrees(*me, now)) return;
        }
        std::string what = goal->transform()->parent() ? goal->transform()->parent()->gameObject()->name : goal->name;
        // While riding, the horse is steered straight to the goal; the doorway search in
        // walkTowards() is for going on foot.
        if (GameObject* horse = legs && legs->ridingHorse ? legs->currentHorse.get() : nullptr) {
            say("riding the horse to " + what);
            pilot_.rideTo(*horse, goal->transform()->position(), 1.0f, now);
            return;
        }
        walkTowards(*me, goal->transform()->position(), what, now);
        return;
    }
    // Reached only when no objective marker is showing, so a horse never draws the survivor away
    // from a goal.
    if (GameObject* horse = nearestMarker("horse"); horse && legs && !legs->ridingHorse) {
        if (pressFirst({"RideButton"})) {
            pilot_.release();
            say("getting on the horse");
            return;
        }
        walkTowards(*me, horse->transform()->position(), "the horse", now);
        return;
    }
    pilot_.release();
    say("looking for the next objective");
}

}  // namespace bot
