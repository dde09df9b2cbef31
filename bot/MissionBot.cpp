#include "bot/MissionBot.h"

#include <cmath>
#include <limits>

#include "engine/input/PlayerInput.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "survival/GeneralObjectivePoint.h"

namespace bot {

using engine::GameObject;

namespace {
// A thumb needs a moment between taps; pressing faster than this would also press a button
// that only just appeared under the finger.
constexpr double kPressInterval = 0.25;

// Dialogs and overlays of a mission, in the order a player clears them.
const std::vector<std::string> kMissionOverlays = {
    "TutorialCancelButton", "ObjectiveOkButton", "ResumeButton",
};
}  // namespace

void MissionBot::setMission(int mission) { mission_ = mission; }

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

bool MissionBot::press(GameObject* go) {
    double now = host_.runtime().clock().unscaledTime;
    if (now - lastPressAt_ < kPressInterval) return true;  // still lifting the finger
    if (!pressable(go)) return false;
    lastPressAt_ = now;
    engine::PlayerInput::press(*go);
    return true;
}

bool MissionBot::pressFirst(const std::vector<std::string>& buttons) {
    for (const std::string& b : buttons) {
        GameObject* go = find(b);
        if (pressable(go)) return press(go);
    }
    return false;
}

GameObject* MissionBot::player() const {
    GameObject* p = host_.runtime().scene().findWithTag("Player");
    return p;
}

GameObject* MissionBot::objectivePoint() const {
    GameObject* me = player();
    if (!me) return nullptr;
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* point : host_.runtime().scene().findObjectsOfType<GeneralObjectivePoint>()) {
        GameObject* go = point->gameObject();
        if (!go->activeInHierarchy()) continue;
        float d = engine::Vector3::distance(go->transform()->position(), me->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = go;
        }
    }
    return best;
}

void MissionBot::think() {
    const std::string& scene = host_.runtime().scene().name();
    if (scene == "GamePlay_Surv") return thinkMission();
    if (scene == "LevelEnd") return thinkLevelEnd();
    thinkMenus(scene);
}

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

void MissionBot::thinkMission() {
    if (pressFirst(kMissionOverlays)) {
        pilot_.release();
        say("clearing a dialog");
        return;
    }
    GameObject* me = player();
    if (!me || !me->activeInHierarchy()) {
        pilot_.release();
        say("waiting for the survivor");
        return;
    }
    float now = engine::Time::timeSinceLevelLoad();
    if (GameObject* goal = objectivePoint()) {
        say("walking to " + goal->name);
        pilot_.steerTo(*me, goal->transform()->position(), 0.5f, now);
        return;
    }
    pilot_.release();
    say("looking for the next objective");
}

}  // namespace bot
